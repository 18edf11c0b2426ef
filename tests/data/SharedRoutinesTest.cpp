// The shared database routines on both databases, and the ones that never touch them.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "Connection.h"
#include "DBLookupComboBox.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "TestDatabase.h"
#include "U_VELKO.h"

using namespace platform::db;

namespace {

// Exercises the routines of U_VELKO.h in two groups. The parameterized tests use a database: they
// change its state through the host connection, call a routine, and compare the result with rows
// the test database already holds. The routines see what host did, such as the current company it
// set, so that state has to be in place before the call. The plain tests at the end need no
// database and cover the e-mail check, the conditional choice and the locking of controls.
class SharedRoutinesTest : public BoundDatabaseTest {
};

TEST_P(SharedRoutinesTest, RazaoSocialEmpresaUpperCasesOnlyAsciiLetters)
{
    EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RazaoSocialEmpresa(-1), QStringLiteral("<Todas>"));
    // The accented letters stay in lower case while the rest is raised, as in COMéRCIO. A
    // Unicode-aware conversion such as QString::toUpper would give COMÉRCIO and fail here.
    EXPECT_EQ(RazaoSocialEmpresa(5), QStringLiteral("CARNES PANTANAL COMéRCIO E INDúSTRIA LTDA"));
    EXPECT_EQ(RazaoSocialEmpresa(2), QStringLiteral("FRIGORíFICO VELKO FILIAL SãO JOãO LTDA"));
    // An unknown company code gives an empty string, not an error.
    EXPECT_EQ(RazaoSocialEmpresa(4242), QString());
}

TEST_P(SharedRoutinesTest, BuscaValorBindsTheKeyAndAddsTheCondition)
{
    // The arguments are table, result column, key column, extra condition and key value; here the
    // row with key 4 yields its DESCRICAO.
    EXPECT_EQ(BuscaValor("VELKO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", 4).toString(),
              QStringLiteral("30 Dias"));
    EXPECT_EQ(BuscaValor("velko.auto_texto", "nome", "id_auto_texto", "id_processo_notificacao = 8", 3).toString(),
              QStringLiteral("Propriedade Bloqueada - Compradores"));
    // Key 3 was just found under process 8, so a null here can come from nothing but the added
    // condition.
    EXPECT_TRUE(BuscaValor("velko.auto_texto", "nome", "id_auto_texto", "id_processo_notificacao = 2", 3).isNull())
        << "the condition was not applied";
    EXPECT_TRUE(BuscaValor("VELKO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", 777).isNull());
    // A null key behaves like a key without a row: the result is null and nothing is thrown.
    EXPECT_TRUE(BuscaValor("VELKO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", QVariant()).isNull());
}

TEST_P(SharedRoutinesTest, AKeyHoldingQuotesAndSqlTravelsOnlyAsAValue)
{
    // Pasted into the statement, the first quote would end the literal, the OR would match rows
    // and the DELETE would follow. Bound as a value, the whole text is compared with NOME and
    // matches nothing; the count of 5 afterwards shows that the table kept its rows.
    const QString hostile = QStringLiteral("1' OR '1'='1'; DELETE FROM velko_mat.forma_pagamento; --");
    EXPECT_TRUE(BuscaValor("VELKO_MAT.NATUREZA_OPERACAO", "NOME", "NOME", "", hostile).isNull());
    Query count(QStringLiteral("Data_Base"));
    count.setSqlText(QStringLiteral("select count(*) N from velko_mat.forma_pagamento"));
    count.open();
    EXPECT_EQ(count.field(0).asInteger(), 5);
}

TEST_P(SharedRoutinesTest, EmpresaAtualFollowsTheSession)
{
    // The callback receives a parameter's name and returns its value; it can ignore the name
    // because :e is the one parameter.
    host->execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:e); END;"), [](const QString&) { return QVariant(3.0); });
    EXPECT_EQ(EmpresaAtual().toInt(), 3);
}

TEST_P(SharedRoutinesTest, ProximoSequencialTrimsTheNameAndReportsAFailureWithIt)
{
    // Each successful call advances the sequence, so the test compares two calls with each other
    // instead of expecting a fixed number. It also shows that the padded and the plain name reach
    // the same sequence.
    const double first = ProximoSequencial(QStringLiteral("  VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO")), first + 1);
    // A missing sequence and a text that is no sequence name must end in the same message, built
    // with the trimmed name: "Sequence VELKO_PEC.SQ_NAO_EXISTE não existe!" for the first.
    for (const QString& name : {QStringLiteral(" VELKO_PEC.SQ_NAO_EXISTE "), QStringLiteral("x; drop table y")}) {
        try {
            ProximoSequencial(name);
            FAIL() << "no error for " << name.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence " + name.trimmed() + QStringLiteral(" não existe!"));
        }
    }
}

TEST_P(SharedRoutinesTest, DataHoraServidorIsTheServerClock)
{
    // secsTo is signed, so abs accepts a server clock ahead or behind by less than two minutes. A
    // time zone mix-up of one hour would give 3600 and fail.
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 120);
}

TEST_P(SharedRoutinesTest, LogotipoEmpresaReturnsTheStoredImageOrNone)
{
    // LogotipoEmpresa takes no argument and goes by the session's company, so company 1 is set
    // first and the updates below address the same row.
    host->execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:e); END;"), [](const QString&) { return QVariant(1.0); });
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no logo stored";

    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save opens the buffer itself when it is not open yet, and the bytes land in png.
    logo.save(&buffer, "PNG");
    host->execute(QStringLiteral("update velko_fis.empresa set logotipo = :l where codigo_empresa = 1"),
                  [&](const QString&) { return QVariant(png); });
    const auto image = LogotipoEmpresa();
    ASSERT_NE(image, nullptr);
    // Unequal sides make swapped width and height show up as well.
    EXPECT_EQ(image->size(), QSize(8, 4));

    host->execute(QStringLiteral("update velko_fis.empresa set logotipo = :l where codigo_empresa = 1"),
                  [](const QString&) { return QVariant(QByteArray("not an image")); });
    // Bytes that do not decode as an image give the same null as a missing logo, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

TEST_P(SharedRoutinesTest, DataSetAlteradoInEditAndInsert)
{
    Query q(QStringLiteral("Data_Base"));
    q.setCachedUpdates(true);
    q.setSqlText(QStringLiteral("select codigo_forma_pagamento, descricao, dias from velko_mat.forma_pagamento"));
    EXPECT_FALSE(DataSetAlterado(nullptr));
    EXPECT_FALSE(DataSetAlterado(&q)) << "closed";
    q.open();
    q.edit();
    EXPECT_FALSE(DataSetAlterado(&q));
    const QString days = q.fieldByName(QStringLiteral("DIAS")).asString();
    // The check compares values and does not merely note that a field was assigned: writing DIAS
    // back with its own text leaves the row unchanged, while 99 changes it.
    q.fieldByName(QStringLiteral("DIAS")).setAsString(days); // the same text again
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName(QStringLiteral("DIAS")).setAsFloat(99);
    EXPECT_TRUE(DataSetAlterado(&q));
    // Drops the pending 99, so the appended row starts without changes left over from the edit.
    q.cancel();
    q.append();
    EXPECT_FALSE(DataSetAlterado(&q)) << "a new row with only nulls";
    q.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("x"));
    EXPECT_TRUE(DataSetAlterado(&q));
}

VELKO_DATABASE_TEST_SUITE(SharedRoutinesTest);

TEST(EmailValido, ShapesOfAddresses)
{
    const struct {
        const char* address;
        bool valid;
        const char* why;
    } cases[] = {
        {"", true, "empty counts as valid"},
        {"   ", true, "blanks only count as empty"},
        {"a@b.com", true, "one-letter local part, five-character domain, dot third"},
        {"a@b.co", false, "four-character domain"},
        {"a@bcd.e", false, "only one character after the first dot"},
        {" a@b.com", false, "a leading blank is not removed for the check"},
        {"a@b.c@m", false, "a second at-sign in the domain"},
        {"a@.bcde", true, "a five-character domain may begin with the dot"},
        {"ab.com", false, "no at-sign"},
        {"@b.com", false, "empty local part"},
        {"joão@velko.com.br", false, "a letter outside A to Z"},
        {"compras_gado-1@velko.com.br", true, "underscore, hyphen and digits"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.address)), c.valid) << c.address << ": " << c.why;
}

TEST(IIF, ChoosesByTheCondition)
{
    EXPECT_EQ(IIF(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIF(false, 1, 2).toInt(), 2);
}

TEST(HabilitaControles, LocksInputControlsAlsoInsideNestedPanels)
{
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* memo = new QPlainTextEdit(&panel);
    auto* label = new QLabel(&panel);
    auto* nested = new QGroupBox(&panel);
    auto* nestedEdit = new QLineEdit(nested);
    auto* button = new QPushButton(nested);
    auto* check = new QCheckBox(nested);
    auto* date = new QDateEdit(nested);
    auto* lookup = new platform::ui::DBLookupComboBox(nested);
    auto* fixedList = new QComboBox(nested);
    fixedList->addItem(QStringLiteral("KG"));
    // Calling view() makes sure the combo box's internal list exists before the controls are
    // walked. It shares the base class QAbstractItemView with the grid, which does get disabled,
    // so locking by that base class would catch it too.
    QAbstractItemView* dropDown = fixedList->view();
    auto* grid = new QTableView(nested);

    HabilitaControles(&panel, false);

    // Line edits become read-only instead of disabled, so their text can still be selected and
    // copied.
    for (QLineEdit* e : {edit, nestedEdit}) {
        EXPECT_TRUE(e->isEnabled());
        EXPECT_TRUE(e->isReadOnly());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{memo, button, check, date, lookup, grid})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(fixedList->isEnabled()) << "a list of fixed items is no lookup";
    EXPECT_TRUE(dropDown->isEnabled()) << "its drop-down is not a control of the panel";
    // Qt disables children along with their parent, so disabling the group box would also disable
    // nestedEdit and fixedList and break the checks above.
    EXPECT_TRUE(nested->isEnabled()) << "containers are never changed";
    EXPECT_TRUE(panel.isEnabled());

    HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

} // namespace
