// Every save of a set and of its payment forms leaves its change history, written in the save's
// own transaction: who, when, and each changed column with its old and new value.
#include <QTest>

#include "DBCheckBox.h"
#include "DBGrid.h"
#include "ParametroScreenTest.h"
#include "Person.h"
#include "Query.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

class HistoryTest : public ParametroScreenTest {
protected:
    /// The history of the set of `company`, oldest first, one "TABELA OPERACAO CAMPO: old -> new" a row.
    QStringList history(const QString& where)
    {
        platform::db::Query rows(QStringLiteral("Data_Base"));
        rows.setSqlText(QStringLiteral("select TABELA, OPERACAO, CAMPO, VALOR_ANTERIOR, VALOR_NOVO, USUARIO, DATA_HORA "
                                       "from VELKO_PEC.HISTORICO_PARAMETRO_OC where %1 "
                                       "order by ID_HISTORICO_PARAMETRO_OC")
                            .arg(where));
        rows.open();
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next()) {
            EXPECT_EQ(rows.fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("DEMO"));
            EXPECT_FALSE(rows.fieldByName(QStringLiteral("DATA_HORA")).isNull());
            lines << QStringLiteral("%1 %2 %3: %4 -> %5")
                         .arg(rows.field(0).asString(), rows.field(1).asString(), rows.field(2).asString(),
                              rows.field(3).isNull() ? QStringLiteral("null") : rows.field(3).asString(),
                              rows.field(4).isNull() ? QStringLiteral("null") : rows.field(4).asString());
        }
        return lines;
    }

    QStringList historyOfCompany(int company)
    {
        return history(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1")
                           .arg(storedSet(company, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toString()));
    }

};

TEST_P(HistoryTest, AChangeIsRecordedWithItsOldAndNewValue)
{
    openList();
    // The old value is the one the window read and showed.
    const QString before = listed(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO"));
    selectCompany(2);
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::tick(d->CkB_InformarGuiaRecolhimento);
        person::click(d->B_Grava);
    });
    person::click(lista->B_Altera);

    const QString after = storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO")).toString();
    ASSERT_NE(after, before);
    EXPECT_EQ(historyOfCompany(2).join('\n').toStdString(),
              QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO A INFORMAR_GUIA_RECOLHIMENTO: %1 -> %2").arg(before, after).toStdString())
        << "only the changed column";
}

TEST_P(HistoryTest, ANewSetIsRecordedWholeWithItsPaymentFormsAndADeleteKeepsWhatItHeld)
{
    openList();
    script.then([](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::click(d->SpeedButton4); // "+" saves the new set first
        person::typeInCell(*d->DBGrid1, d->Q_Pagamento->currentRow(), 0, QStringLiteral("1"));
        person::typeInCell(*d->DBGrid1, d->Q_Pagamento->currentRow(), 4, QStringLiteral("100"));
        person::click(d->B_Grava);
    });
    person::click(lista->B_Novo);

    const QStringList created = historyOfCompany(5);
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO I CODIGO_EMPRESA: null -> 5")))
        << created.join('\n').toStdString();
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_FORMA_PAGAMENTO I PORCENTAGEM: null -> 100")));
    EXPECT_TRUE(created.contains(QStringLiteral("PARAMETRO_FORMA_PAGAMENTO I CODIGO_FORMA_PAGAMENTO: null -> 1")));
    for (const QString& line : created)
        EXPECT_TRUE(line.contains(QStringLiteral(" I "))) << "a first version only: " << line.toStdString();
    const QString set = storedSet(5, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).toString();

    selectCompany(5);
    script.answer(QStringLiteral("mbYes"));
    person::click(lista->B_Exclui);
    ASSERT_TRUE(storedSet(5, QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).isNull());
    const QStringList deleted = history(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO = %1 and OPERACAO = 'E'").arg(set));
    EXPECT_TRUE(deleted.contains(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO E CODIGO_EMPRESA: 5 -> null")))
        << deleted.join('\n').toStdString();
}

TEST_P(HistoryTest, AHistoryThatCannotBeWrittenFailsTheSaveAndAFailedSaveWritesNone)
{
    // The next history row's key is taken: its insert fails, and the save with it.
    execute(QStringLiteral("insert into VELKO_PEC.HISTORICO_PARAMETRO_OC (ID_HISTORICO_PARAMETRO_OC, "
                           "ID_PARAMETRO_ORDEM_COMPRA_GADO, TABELA, CHAVE, OPERACAO, CAMPO, USUARIO, DATA_HORA) "
                           "values (1, 0, 'X', 0, 'A', 'X', 'DEMO', SYSDATE)"));
    const QVariant before = storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO"));
    openList();
    selectCompany(2);
    script.then([this](QWidget* modal) {
        TF_ParametroDetalhe* d = detailWindow(modal);
        ASSERT_TRUE(d);
        person::tick(d->CkB_InformarGuiaRecolhimento);
        person::click(d->B_Grava);
        EXPECT_EQ(errors.size(), 1) << "the save fails with the history's error";
        errors.clear();
        EXPECT_TRUE(d->isVisible()) << "the window stays open for the user";
        script.answer(QStringLiteral("mbNo"));
        person::click(d->B_Sair);
    });
    person::click(lista->B_Altera);

    EXPECT_EQ(storedSet(2, QStringLiteral("INFORMAR_GUIA_RECOLHIMENTO")), before) << "nothing of the set written";
    EXPECT_EQ(historyOfCompany(2).join('\n').toStdString(), "") << "nothing of its history either";
}

VELKO_DATABASE_TEST_SUITE(HistoryTest);

} // namespace
