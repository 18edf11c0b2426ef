#pragma once

#include <QVariant>

#include "TF_Single_Form5.h"

class QLabel;
class QTableWidget;

namespace platform::db {
class Query;
}
namespace platform::lang {
class LangComponent;
}

/// Two sets side by side: only the fields and payment forms in which they differ, named and
/// shown as the detail window names and shows them.
class TF_ComparaParametro : public TF_Single_Form5 {
    Q_OBJECT
public:
    /// The sets whose ID_PARAMETRO_ORDEM_COMPRA_GADO are `primeiro` and `segundo`, as stored now.
    TF_ComparaParametro(QWidget* parent, const QVariant& primeiro, const QVariant& segundo);

    QTableWidget* const tblDiferencas;
    /// Says so when the two sets do not differ.
    QLabel* const lblIguais;
    platform::lang::LangComponent* siLang_F_ComparaParametro;

    /// The differing rows as shown: caption, first set's value, second set's value.
    QList<QStringList> diferencas() const;
};
