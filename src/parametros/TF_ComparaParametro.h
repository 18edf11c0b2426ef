#pragma once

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
    /// Rows `primeiro` and `segundo` of `conjuntos`, a query of the list's shape.
    TF_ComparaParametro(QWidget* parent, const platform::db::Query& conjuntos, int primeiro, int segundo);

    QTableWidget* const tblDiferencas;
    /// Says so when the two sets do not differ.
    QLabel* const lblIguais;
    platform::lang::LangComponent* siLang_F_ComparaParametro;

    /// The differing rows as shown: caption, first set's value, second set's value.
    QList<QStringList> diferencas() const;
};
