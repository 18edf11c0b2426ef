// Accounting-posting failures on both databases: the inconsistency window, its report and the clean-up.
#include <QAbstractItemModel>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "DBGrid.h"
#include "ErroTestSupport.h"
#include "ModalWatcher.h"
#include "ShortDateFormat.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TestDatabase.h"
#include "U_VELKO.h"

namespace {

// Contains the upper-case marker CTB_ONLINE, which is what sends Translate down the accounting
// path in every test here.
const std::runtime_error postingFailure("ORA-20100: CTB_ONLINE: lançamento contábil rejeitado");
const QString recordedTable = QStringLiteral("velko_fis.inconsistencia_contabilizacao");
const QString pendingTable = QStringLiteral("velko_fis.inconsistencia_contabil_pendente");

class InconsistenciaContabilTest : public BoundDatabaseTest {
protected:
    TF_Erro dialog;
};

/// What a person reads in the window: one text per row of a grid column.
QStringList columnTexts(const platform::ui::DBGrid& grid, int column)
{
    QStringList texts;
    // Reads the model's display text, so the result follows the row order of the grid's model and
    // includes rows scrolled out of view.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, column).data().toString();
    return texts;
}

QStringList headerTexts(const platform::ui::DBGrid& grid)
{
    QStringList texts;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        texts << grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
}

// The search goes by object name through all descendants of the window. When the button is
// missing, the ASSERT ends only this helper and the caller continues.
void clickButton(QWidget* window, const QString& name)
{
    auto* button = window->findChild<QToolButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_P(InconsistenciaContabilTest, ShowsTheRecordedRowsInOrderAndClearsThemAfterwards)
{
    // 260 letters plus the 4 characters of " fim" make 264, so a cut at 250 leaves only letters.
    const QString longDescription = QString(260, QLatin1Char('x')) + QStringLiteral(" fim");
    // The rows go in backwards: 2 March NF, 1 March NF, 1 March CTE. A window that merely kept the
    // insertion order would list 300, 200, 100 and fail.
    addPending(2, QDate(2024, 3, 2), 30, QStringLiteral("NF"), QStringLiteral("300"), QStringLiteral("Sem conta"));
    addPending(1, QDate(2024, 3, 1), 20, QStringLiteral("NF"), QStringLiteral("200"), longDescription);
    addPending(1, QDate(2024, 3, 1), 10, QStringLiteral("CTE"), QStringLiteral("100"), QStringLiteral("Sem centro"));
    QString title, footer;
    QStringList headers, especies, documentos, descricoes;
    ModalWatcher watcher([&](QWidget* modal) {
        // Everything is copied into locals while the window is open, since the comparisons run
        // after Translate has returned.
        const auto* grid = modal->findChild<platform::ui::DBGrid*>();
        ASSERT_NE(grid, nullptr);
        title = modal->windowTitle();
        headers = headerTexts(*grid);
        especies = columnTexts(*grid, 3);
        documentos = columnTexts(*grid, 4);
        descricoes = columnTexts(*grid, 5);
        footer = modal->findChild<QLabel*>(QStringLiteral("RodapeEmpresa"))->text();
        clickButton(modal, QStringLiteral("B_Sair"));
    });

    dialog.Translate(postingFailure);

    EXPECT_EQ(watcher.seenName(), QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_TRUE(watcher.answerClosedIt()) << "Sair did not close the window";
    EXPECT_EQ(title, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(headers, QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Ordered by date, then by kind of document.
    EXPECT_EQ(especies, QStringList({"CTE", "NF", "NF"}));
    EXPECT_EQ(documentos, QStringList({"100", "200", "300"}));
    // The grid shows the first 250 characters of a description.
    EXPECT_EQ(descricoes.value(1), longDescription.left(250));
    EXPECT_EQ(footer, QStringLiteral("Total:3"));
    // Both tables must be empty once the window has closed, otherwise the next posting failure
    // would show these rows again.
    EXPECT_EQ(countRows(recordedTable), 0);
    EXPECT_EQ(countRows(pendingTable), 0);
}

TEST_P(InconsistenciaContabilTest, WithoutRowsShowsNothingAndStillClears)
{
    // No window is expected; should one open all the same, closing it lets the test fail instead
    // of waiting for a person.
    ModalWatcher watcher([](QWidget* modal) { modal->close(); });

    dialog.Translate(postingFailure);

    EXPECT_FALSE(watcher.sawModal()) << watcher.seenName().toStdString();
    EXPECT_EQ(countRows(recordedTable), 0);
    EXPECT_EQ(countRows(pendingTable), 0);
}

/// The text of a PDF file as pdftotext reads it; empty when the tool is missing.
QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The final "-" makes pdftotext write to standard output. The wait has to come before the
    // read, or the text could be incomplete.
    process.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_P(InconsistenciaContabilTest, ImprimePrintsTheReportWithCompanyAndPeriod)
{
    // The report takes its company from the session, so this must run before Translate for the
    // name of company 1 to be printed.
    setEmpresa(1);
    // Long enough to wrap over several lines; its last words must still be printed.
    const QString longDescription = QStringLiteral("Conta contábil inexistente ")
                                    + QStringLiteral("para o lançamento ").repeated(20) + QStringLiteral("encerrada 9876");
    // The description has 27 + 20 × 18 + 14 = 401 characters. Its last words lie beyond the 250
    // that the grid shows, so finding them in the PDF proves that the report prints the full text.
    addPending(1, QDate(2024, 3, 1), 77, QStringLiteral("NF"), QStringLiteral("DOC-4711"), longDescription);
    // Declared before the printer, so it is destroyed after it and the directory is not removed
    // while the printer still exists.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString empresa, periodo;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        ASSERT_NE(window, nullptr);
        // The printer has to be handed over before the click, so that the report goes to the PDF
        // file.
        window->setPrinter(&printer);
        clickButton(window, QStringLiteral("B_Imprime"));
        empresa = window->Relatorio.pplbEmpresa->caption;
        periodo = window->Relatorio.pplbPeriodo->caption;
        clickButton(window, QStringLiteral("B_Sair"));
    });

    dialog.Translate(postingFailure);

    // Both ends of the period are today by the server's date, although the pending row is dated 1
    // March 2024.
    const QString hoje = DataHoraServidor().toString(platform::ui::shortDateFormat());
    EXPECT_EQ(empresa, RazaoSocialEmpresa(1));
    EXPECT_EQ(periodo, hoje + QStringLiteral(" a ") + hoje);
    // The caption checks above hold without pdftotext; only the search in the printed text is
    // skipped when the tool is missing.
    const QString text = pdfText(pdf);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is needed to read the report";
    for (const QString& expected : {QStringLiteral("Relação Inconsistências Contabilização"), RazaoSocialEmpresa(1),
                                    hoje + QStringLiteral(" a ") + hoje, QStringLiteral("DOC-4711"),
                                    QStringLiteral("encerrada 9876"),
                                    QStringLiteral("Velko - Sistemas Corporativos - RB")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from:\n" << text.toStdString();
}

// TEST_P only defines a test pattern; the tests above run once the suite is instantiated with its
// databases.
VELKO_DATABASE_TEST_SUITE(InconsistenciaContabilTest);

} // namespace
