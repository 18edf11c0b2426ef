#pragma once

#include <QVariant>

#include <memory>

#include "TF_Single_Form5.h"

class CamposParametro;

namespace platform::db {
class DataSource;
class Query;
}
namespace platform::lang {
class LangComponent;
}
namespace platform::ui {
class DBGrid;
}

/// The changes of one set, newest first: when, who, what was done, the field as the detail
/// window names it, and its old and new value as that window shows them. Read-only; printable.
class TF_HistoricoParametro : public TF_Single_Form5 {
    Q_OBJECT
public:
    /// The history of the set whose key is `idParametro`, for the company named `empresa`.
    TF_HistoricoParametro(QWidget* parent, const QVariant& idParametro, const QString& empresa);
    ~TF_HistoricoParametro() override;

    platform::ui::SpeedButton* const B_Imprime;
    platform::db::Query* const Q_Historico;
    platform::db::DataSource* const DS_Historico;
    platform::ui::DBGrid* const grdHistorico;
    platform::lang::LangComponent* siLang_F_HistoricoParametro;

    /// Prints the list as it shows.
    void B_ImprimeClick();

private:
    void buildTranslations();
    /// The texts of the caption and value columns, for every row the grid or the listing draws.
    void showAsTheDetailWindow();
    QString fieldCaptionAt(int row) const;
    QString valueAt(int row, const QString& valueField) const;
    QString textAt(int row, const QString& field) const;
    void retitle();

    QString empresa_;
    std::unique_ptr<CamposParametro> campos_;
};
