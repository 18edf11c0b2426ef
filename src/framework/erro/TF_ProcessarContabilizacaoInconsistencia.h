#pragma once

#include <QString>

#include <memory>

#include "RelatorioInconsistencia.h"
#include "TF_Single_Form5.h"

class QLabel;
class QPrinter;

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class DBGrid;
class SpeedButton;
}

/// "Inconsistências Contábeis": the inconsistencies of a failed accounting posting, in a grid
/// with a row count and as a printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    platform::db::Query* const Q_Inconsistencia;
    platform::db::DataSource* const DS_Inconsistencia;
    platform::ui::SpeedButton* const B_Imprime;
    platform::ui::DBGrid* const Grid_Inconsistencia;
    /// The footer of column Empresa: "Total:" and the number of rows.
    QLabel* const RodapeEmpresa;
    RelatorioInconsistencia Relatorio;

    /// The company shown in the report header.
    QString sEmpresaContabil;
    /// The period shown in the report header.
    QString sPeriodoContabil;

    /// Base step, then the current company and the server's date for the report header.
    void FormCreate(QObject* Sender);
    /// Puts the company and period into the report header.
    void RelatorioBeforePrint(QObject* Sender);
    /// Prints the report straight to the printer, without preview.
    void B_ImprimeClick(QObject* Sender);

    /// Where B_Imprime prints (not owned); the system's default printer when none is set.
    void setPrinter(QPrinter* printer) { printer_ = printer; }

private:
    void createGrid();
    QWidget* createFooter();
    void updateFooter();
    QPrinter& printer();

    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPrinter> defaultPrinter_;
};
