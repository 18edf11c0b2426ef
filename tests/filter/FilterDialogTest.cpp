// The filter dialog on both databases, used as a person uses it: criteria entered through
// the navigator, the lists and the edits, the buttons pressed, the message boxes answered.
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "Application.h"
#include "Connection.h"
#include "Database.h"
#include "EAbort.h"
#include "FilterPerson.h"
#include "ModalScript.h"
#include "ParametroSql.h"
#include "Query.h"
#include "QtPrinters.h"
#include "TF_FiltroGlobal2.h"
#include "TestDatabase.h"

using platform::db::Query;

namespace {

// The markers are compared as whole lines of the statement, so their spelling must match what the
// dialog writes exactly.
const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
// The object name by which the script recognises the dialog among modal windows.
const QString dialogName = QStringLiteral("F_FiltroGlobal2");

/// The main table's statement once `conditions` filter it.
QStringList filteredBy(const QStringList& statement, const QStringList& conditions, const QStringList& ordering = {})
{
    // A two-line statement with one condition gives five lines: the two, the marker, "WHERE " with
    // its trailing blank, and the condition. An ordering, if given, brings its own marker line.
    return statement + QStringList{whereMarker, QStringLiteral("WHERE ")} + conditions + ordering;
}

// Collects one field over all the rows as text, in the order the query returns them. An empty
// result gives an empty list, and the cursor is left at the end.
QStringList values(Query& query, const QString& fieldName)
{
    QStringList result;
    for (query.first(); !query.eof(); query.next())
        result << query.fieldByName(fieldName).asString();
    return result;
}

// Reads from the query's current row, so the answer changes as the cursor moves.
QString field(const Query& query, const char* name) { return query.fieldByName(QLatin1String(name)).asString(); }

/// What the list window does with the criteria it keeps: copies every row by field position.
void copyCriteria(Query& from, Query& to)
{
    // The target is closed and reopened before the rows are appended one by one. Both queries need
    // the same columns in the same order, because values are matched by position and not by name.
    to.close();
    to.open();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int i = 0; i < from.fieldCount(); ++i)
            to.field(i).setValue(from.field(i).value());
        // Each row is posted before the next one is appended.
        to.post();
    }
}

// Fixture with an open main table for the dialog to filter. Tests change its statement through
// useStatement and show the dialog through use, which plays the person's part from a script.
class FilterDialogTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // An exception that reaches this handler becomes a test failure instead of passing
        // unnoticed.
        application.setOnException([](const std::exception& e) { ADD_FAILURE() << "unhandled: " << e.what(); });
        // The doubled quote is SQL escaping, so the stored name holds a single one: O'Brien. The
        // operator cases search for it and expect company 3.
        run(QStringLiteral("UPDATE VELKO_FIS.EMPRESA SET RAZAO_SOCIAL = 'Abatedouro O''Brien S.A.'"
                           " WHERE CODIGO_EMPRESA = 3"));
        useStatement(ParametroSql::mainTable());
    }

    void run(const QString& statement)
    {
        // The callback supplies an empty value for whatever name it is asked, so the statement has
        // to carry its values in its own text.
        host->execute(statement, [](const QString&) { return QVariant(); });
    }

    void useStatement(const QStringList& statement)
    {
        // Replacing the statement also drops a filter left by an earlier use of the dialog.
        mainTable.setSql(statement);
        mainTable.open();
    }

    /// The person enters `criteria` and presses `button`; when `message` is given, a message
    /// box follows, answered with OK, its text kept there.
    void use(TF_FiltroGlobal2& dialog, const QList<TypedCriterion>& criteria, QString* message = nullptr,
             const QString& button = QStringLiteral("B_OK"))
    {
        // The script has to exist before Filtro shows the dialog, since its steps are played while
        // that call is still running. When it goes out of scope it reports the steps that were
        // never reached.
        ModalScript script;
        script.then(dialogName, [&](QWidget* window) {
            const FilterPerson person(window);
            person.addAll(criteria);
            person.press(button);
        });
        // The second step is added only when a message is expected. Without it, a message box that
        // comes up matches no step and ends as a failure.
        if (message)
            script.answer(QStringLiteral("mbOK"));
        // Also when the dialog stops with an abort after its message.
        const auto keepMessage = qScopeGuard([&] {
            // The guard is declared after the script and so runs before the script is destroyed,
            // while its messages still exist. If no box appeared, the caller's text is left as it
            // was.
            if (message && !script.messages.empty())
                *message = script.messages.back().text;
        });
        // Returns once the scripted person has closed the dialog, or throws if the dialog stops
        // with an abort.
        dialog.Filtro(&mainTable);
    }

    // Declared before the query, so it is destroyed after it.
    platform::ui::Application application;
    Query mainTable{QStringLiteral("Data_Base")};
};

TEST_P(FilterDialogTest, EachOperatorWritesItsValueAsALiteralOfTheField)
{
    struct Case {
        const char* name;
        TypedCriterion criterion;
        QString line;
        QStringList codes; // DEMO sees the sets of companies 1, 2 and 3
    };
    // A typed criterion lists field, operator, first value, second value and connector; parts left
    // out are not entered. The codes prove that the line works in the database, not just that its
    // text is right.
    const Case cases[] = {
        {"a quote in a text is doubled and still matches", {"Empresa", "CONTENDO", "O'Brien"},
         R"(  "Empresa" LIKE '%O''Brien%')", {"3"}},
        {"SQL typed as a text stays inside the literal", {"Empresa", "IGUAL", "x' OR '1'='1"},
         R"(  "Empresa" = 'x'' OR ''1''=''1')", {}},
        {"INICIADO puts the wildcard after the text", {"Empresa", "INICIADO", "Frigor"},
         R"(  "Empresa" LIKE 'Frigor%')", {"1", "2"}},
        {"FINALIZADO puts it before", {"Empresa", "FINALIZADO", "Matriz Ltda"}, R"(  "Empresa" LIKE '%Matriz Ltda')",
         {"1"}},
        {"a number stands unquoted", {"Código", "MAIOR IGUAL", "2"}, R"(  "Código" >= 2)", {"2", "3"}},
        {"DIFERENTE", {"Código", "DIFERENTE", "2"}, R"(  "Código" <> 2)", {"1", "3"}},
        {"a decimal number", {"Código", "MENOR", "2.5"}, R"(  "Código" < 2.5)", {"1", "2"}},
        {"ENTRE writes both bounds", {"Código", "ENTRE", "2", "3"}, R"(  "Código" BETWEEN 2 AND 3)", {"2", "3"}},
        {"DENTRO trims every item of the list", {"Código", "DENTRO", " 1 , 3"}, R"(  "Código" IN (1,3))", {"1", "3"}},
        {"DENTRO quotes the items of a text field", {"Unidade Compra", "DENTRO", "KG,X"},
         R"(  "Unidade Compra" IN ('KG','X'))", {"2"}},
        {"NULO has no value", {"NICEPLANET_ID_API", "NULO"}, R"(  "NICEPLANET_ID_API" IS NULL )", {"1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its filter in the statement, so each case starts again from the
        // plain one.
        useStatement(ParametroSql::mainTable());
        // A new dialog for each case keeps the criteria of the previous one out of the result.
        TF_FiltroGlobal2 dialog;
        use(dialog, {c.criterion});
        EXPECT_TRUE(dialog.OK);
        EXPECT_EQ(mainTable.sql(), filteredBy(ParametroSql::mainTable(), {c.line}));
        // The rows can be read only from an open query, so the case ends here if filtering left it
        // closed.
        ASSERT_TRUE(mainTable.active());
        EXPECT_EQ(values(mainTable, QStringLiteral("Código")), c.codes);
    }
}

TEST_P(FilterDialogTest, CriteriaJoinInTheirOrderAndTheFirstConnectorIsIgnored)
{
    TF_FiltroGlobal2 dialog;
    // "OU" is written as OR and "E" as AND. The third criterion names no connector and so keeps
    // the "E" that Insert proposes.
    use(dialog, {{"Código", "IGUAL", "1", {}, "OU"},
                 {"Código", "IGUAL", "3", {}, "OU"},
                 {"Unidade Compra", "IGUAL", "@"}});

    EXPECT_TRUE(dialog.OK);
    // The first line has no OR although its connector is "OU"; a connector links a criterion to
    // the one before it.
    EXPECT_EQ(mainTable.sql(), filteredBy(ParametroSql::mainTable(), {R"(  "Código" = 1)", R"(OR  "Código" = 3)",
                                                                      R"(AND  "Unidade Compra" = '@')"}));
    // 1 OR (3 AND '@'): set 3 buys by the arroba too.
    EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"1", "3"}));
    // Ignoring the first connector affects only the SQL: its row still holds "OU". The order of
    // the rows also shows that the criteria read as they were given.
    EXPECT_EQ(values(*dialog.Q_Criterio, QStringLiteral("CONECTOR")), QStringList({"OU", "OU", "E"}));
}

TEST_P(FilterDialogTest, AnUnsoundCriterionIsRejectedAndChangesNothing)
{
    struct Case {
        const char* name;
        TypedCriterion criterion;
    };
    // The last case types nothing into the value edit, so the number is missing altogether. "1,5"
    // fails because only a point separates decimals, as in the accepted 2.5 of the operator cases.
    const Case cases[] = {
        {"ENTRE without its upper bound on a number", {"Código", "ENTRE", "1"}},
        {"ENTRE without its upper bound on a text", {"Empresa", "ENTRE", "A"}},
        {"a word for a number", {"Código", "IGUAL", "abc"}},
        {"SQL after a number", {"Código", "IGUAL", "1 OR 1=1"}},
        {"a decimal comma", {"Código", "IGUAL", "1,5"}},
        {"no number at all", {"Código", "IGUAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_FiltroGlobal2 dialog;
        QString message;
        // Passing a message makes the script wait for the box and press OK on it; the dialog then
        // returns normally, without an abort.
        use(dialog, {c.criterion}, &message);
        EXPECT_EQ(message, QStringLiteral("Erro no Critério de Seleção!"));
        EXPECT_FALSE(dialog.OK);
        // The statement is not restored between cases, so each one also relies on the rejection
        // before it having left the table alone.
        EXPECT_EQ(mainTable.sql(), ParametroSql::mainTable());
        ASSERT_TRUE(mainTable.active());
        // All three companies are still there, so the open result was not narrowed either.
        EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"1", "2", "3"}));
    }
}

TEST_P(FilterDialogTest, AStatementTheDatabaseRejectsIsNotApplied)
{
    // No room for a WHERE clause after the ORDER BY.
    const QStringList unwrapped{"select CODIGO_FORMA_PAGAMENTO, DESCRICAO", "  from VELKO_MAT.FORMA_PAGAMENTO",
                                " order by CODIGO_FORMA_PAGAMENTO"};
    // The statement is valid by itself and not wrapped in an outer select, so a clause added at
    // its end lands behind the ordering.
    useStatement(unwrapped);
    TF_FiltroGlobal2 dialog;

    QString message;
    // The criterion is sound and gives a proper condition line. Only the database can refuse the
    // combined statement, which tells this test apart from the unsound criteria.
    use(dialog, {{"CODIGO_FORMA_PAGAMENTO", "IGUAL", "1"}}, &message);
    EXPECT_EQ(message, QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(mainTable.sql(), unwrapped);
    // The five rows of the unfiltered table are still available after the refused attempt.
    EXPECT_EQ(mainTable.recordCount(), 5);
}

TEST_P(FilterDialogTest, AFilterAndAnOrderingKeepEachOther)
{
    const QStringList byEmpresa{orderByMarker, R"(ORDER BY "Empresa")"};
    const QStringList byCodigo{orderByMarker, R"(ORDER BY "Código")"};
    // The WHERE marker stands here with no clause after it. The filter must take its place, which
    // is why the expected statement below holds only one such marker.
    useStatement(ParametroSql::mainTable() + QStringList{whereMarker} + byEmpresa);
    // By name the companies come as 3, 2, 1, the reverse of their codes, so a lost ordering would
    // show in the values.
    ASSERT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"3", "2", "1"}));

    TF_FiltroGlobal2 first;
    use(first, {{"Código", "DIFERENTE", "2"}});
    // The new condition stands between the base statement and the ordering, and company 2 drops
    // out of 3, 2, 1.
    EXPECT_EQ(mainTable.sql(), filteredBy(ParametroSql::mainTable(), {R"(  "Código" <> 2)"}, byEmpresa));
    EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"3", "1"}));

    // The list window re-orders: it replaces the lines from the ORDER BY marker on.
    QStringList reordered = mainTable.sql();
    // Everything before the ORDER BY marker is kept, including the WHERE marker and its condition;
    // the marker itself comes back with byCodigo.
    reordered = reordered.first(reordered.lastIndexOf(orderByMarker)) + byCodigo;
    useStatement(reordered);
    EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"1", "3"}));

    // Next use: the kept criterion comes back, the person deletes it and accepts.
    TF_FiltroGlobal2 second;
    // The criteria are copied before Filtro is called, so the dialog opens with the kept one as
    // its only row.
    copyCriteria(*first.Q_Criterio, *second.Q_Criterio);
    ModalScript script;
    script.then(dialogName, [](QWidget* window) {
        const FilterPerson person(window);
        // The single kept criterion is the current one, so Delete needs no click on a row first.
        person.press(QStringLiteral("nbDelete"));
        person.press(QStringLiteral("B_OK"));
    });
    second.Filtro(&mainTable);

    EXPECT_TRUE(second.OK);
    EXPECT_TRUE(second.Q_Criterio->isEmpty());
    // With no criteria left, the WHERE marker goes together with its clause, while the ordering
    // chosen since then stays.
    EXPECT_EQ(mainTable.sql(), ParametroSql::mainTable() + byCodigo);
    EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"1", "2", "3"}));
}

TEST_P(FilterDialogTest, CancellingChangesNothing)
{
    TF_FiltroGlobal2 dialog;
    // The criterion is fully entered before Cancel is pressed, so the test covers discarding real
    // input. No message is passed, because none may appear.
    use(dialog, {{"Código", "IGUAL", "1"}}, nullptr, QStringLiteral("B_Cancela"));

    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(mainTable.sql(), ParametroSql::mainTable());
    ASSERT_TRUE(mainTable.active());
    EXPECT_EQ(values(mainTable, QStringLiteral("Código")), QStringList({"1", "2", "3"}));
}

TEST_P(FilterDialogTest, ParametersKeepTheirValues)
{
    // The parameters and the ordering sit inside the outer select, so a condition added after the
    // closing bracket filters the finished result.
    const QStringList statement{"select * from (",
                                "select P.CODIGO_EMPRESA, P.UNIDADE_COMPRA",
                                "  from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P",
                                " where P.CODIGO_EMPRESA >= :EMPRESA_MINIMA",
                                "   and P.UNIDADE_COMPRA <> :UNIDADE_EXCLUIDA",
                                " order by P.CODIGO_EMPRESA",
                                ")"};
    mainTable.setSql(statement);
    // Values are given after the statement is set and before it is opened.
    mainTable.paramByName(QStringLiteral("EMPRESA_MINIMA")).setAsFloat(2);
    mainTable.paramByName(QStringLiteral("UNIDADE_EXCLUIDA")).setAsString(QStringLiteral("KG"));
    mainTable.open();
    // The minimum of 2 and the excluded unit KG leave companies 3 and 8; both parameters therefore
    // have an effect before the dialog is used.
    ASSERT_EQ(values(mainTable, QStringLiteral("CODIGO_EMPRESA")), QStringList({"3", "8"}));

    TF_FiltroGlobal2 dialog;
    use(dialog, {{"CODIGO_EMPRESA", "MENOR", "5"}});

    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(mainTable.sql(), filteredBy(statement, {R"(  "CODIGO_EMPRESA" < 5)"}));
    // Checked as an assertion because the next lines index the list. The parameters stand in the
    // order they appear in the statement.
    ASSERT_EQ(mainTable.params().size(), 2u);
    EXPECT_EQ(mainTable.params()[0].value().toDouble(), 2.0);
    EXPECT_EQ(mainTable.params()[1].value().toString(), QStringLiteral("KG"));
    // Of 3 and 8 only 3 is below 5. Company 2 would come back if the unit parameter had lost its
    // value.
    EXPECT_EQ(values(mainTable, QStringLiteral("CODIGO_EMPRESA")), QStringList({"3"}));
}

TEST_P(FilterDialogTest, ACriterionFollowsItsOperator)
{
    TF_FiltroGlobal2 dialog;
    // Refers to the dialog's own criteria, so each check below sees what the last click or key has
    // just changed.
    const Query& criterio = *dialog.Q_Criterio;
    ModalScript script;
    // The checks run inside the step, while the dialog is open, because they concern its state
    // between one action and the next.
    script.then(dialogName, [&](QWidget* window) {
        const FilterPerson person(window);
        auto* edit1 = window->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
        auto* edit2 = window->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        // No criterion exists yet, so the second value cannot be edited and the cursor says so.
        EXPECT_EQ(edit2->cursor().shape(), Qt::ForbiddenCursor);
        EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("DBComboBox2"))->count(), 12);
        EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("DBComboBox2"))->itemText(8),
                  QStringLiteral("MAIOR IGUAL")) << "the operators are sorted";

        // Insert alone fills connector, field and operator; these are the proposals that an empty
        // part of a typed criterion keeps.
        person.press(QStringLiteral("nbInsert"));
        EXPECT_EQ(field(criterio, "CONECTOR"), QStringLiteral("E"));
        EXPECT_EQ(field(criterio, "CAMPO"), QStringLiteral("Código")) << "the main table's first field";
        EXPECT_EQ(field(criterio, "OPERADOR"), QStringLiteral("IGUAL"));
        EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("DBComboBox1"))->currentText(),
                  QStringLiteral("Código"));

        // The operator is still IGUAL, so the keys must have no effect, neither on the field nor
        // on the edit's lock.
        person.type(QStringLiteral("DBEdit2"), QStringLiteral("9"));
        EXPECT_EQ(field(criterio, "VALOR2"), QString()) << "a second value only for ENTRE";
        EXPECT_TRUE(edit2->isReadOnly());

        // ENTRE is the operator with two bounds. Choosing it has to unlock the second edit before
        // the 9 is typed.
        person.choose(QStringLiteral("DBComboBox2"), QStringLiteral("ENTRE"));
        person.type(QStringLiteral("DBEdit1"), QStringLiteral("1"));
        person.type(QStringLiteral("DBEdit2"), QStringLiteral("9"));
        EXPECT_EQ(field(criterio, "VALOR2"), QStringLiteral("9"));
        EXPECT_EQ(edit2->cursor().shape(), Qt::IBeamCursor);

        // Leaving ENTRE clears only the second value: the 1 stays, since MAIOR still needs it, and
        // the 9 goes from both the field and the edit.
        person.choose(QStringLiteral("DBComboBox2"), QStringLiteral("MAIOR"));
        EXPECT_EQ(field(criterio, "VALOR1"), QStringLiteral("1"));
        EXPECT_EQ(field(criterio, "VALOR2"), QString());
        EXPECT_EQ(edit2->text(), QString());

        // NULO takes no value, so choosing it empties the first one too and locks its edit.
        person.choose(QStringLiteral("DBComboBox2"), QStringLiteral("NULO"));
        EXPECT_EQ(field(criterio, "VALOR1"), QString());
        person.type(QStringLiteral("DBEdit1"), QStringLiteral("5"));
        EXPECT_EQ(field(criterio, "VALOR1"), QString()) << "no value for NULO";
        EXPECT_EQ(edit1->cursor().shape(), Qt::ForbiddenCursor);

        // Going back to an operator with a value unlocks the edit again; the earlier 1 is not
        // restored, so typing 5 gives just "5".
        person.choose(QStringLiteral("DBComboBox2"), QStringLiteral("IGUAL"));
        person.type(QStringLiteral("DBEdit1"), QStringLiteral("5"));
        EXPECT_EQ(field(criterio, "VALOR1"), QStringLiteral("5"));

        // A second criterion goes above the first; clicking the first brings its values back.
        person.press(QStringLiteral("nbInsert"));
        EXPECT_EQ(criterio.recordCount(), 2);
        // Row 0 is the new criterion, which pushed the one holding 5 down to row 1.
        EXPECT_EQ(criterio.currentRow(), 0);
        EXPECT_EQ(edit1->text(), QString());
        person.clickRow(1);
        EXPECT_EQ(criterio.currentRow(), 1);
        EXPECT_EQ(edit1->text(), QStringLiteral("5"));
        // The click puts the text cursor behind the existing 5 and typing does not replace it, so
        // 7 makes "57".
        person.type(QStringLiteral("DBEdit1"), QStringLiteral("7"));
        EXPECT_EQ(field(criterio, "VALOR1"), QStringLiteral("57"));
        EXPECT_EQ(edit1->text(), QStringLiteral("57"));

        // Deleting asks nothing: an unexpected message box would fail the script.
        person.press(QStringLiteral("nbDelete"));
        EXPECT_EQ(criterio.recordCount(), 1);
        // The step has to close the dialog itself, or Filtro would not return.
        person.press(QStringLiteral("B_Cancela"));
    });
    dialog.Filtro(&mainTable);
    EXPECT_FALSE(dialog.OK);
}

TEST_P(FilterDialogTest, TheGridShowsEightCriteriaAtATime)
{
    TF_FiltroGlobal2 dialog;
    const Query& criterio = *dialog.Q_Criterio;
    ModalScript script;
    script.then(dialogName, [&](QWidget* window) {
        const FilterPerson person(window);
        // Nine criteria are one more than the grid's eight rows, so one of them starts out of
        // view.
        for (int i = 0; i < 9; ++i)
            person.press(QStringLiteral("nbInsert"));
        person.scrollDown();
        person.clickRow(7); // the last row shown is now the ninth criterion
        // One click on the arrow moves the view by one criterion, so the top row shows index 1 and
        // grid row 7 shows 1 + 7 = 8, the ninth.
        EXPECT_EQ(criterio.currentRow(), 8);
        person.press(QStringLiteral("B_Cancela"));
    });
    dialog.Filtro(&mainTable);
}

// Runs the dialog over a table with a date column, filled with three documents. The statement
// carries both markers from the start, so every filter here has to fit in before an ordering.
class DateFilterTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the company statement first; useStatement below replaces it once
        // the rows exist.
        FilterDialogTest::SetUp();
        if (IsSkipped())
            return;
        // Each text is the value list of one row. Two dates fall in January and one on the first
        // of February, so that a range or a comparison can separate them.
        for (const char* row : {"1, TO_DATE('05/01/2024', 'DD/MM/YYYY'), 'DOC-A'",
                                "1, TO_DATE('31/01/2024', 'DD/MM/YYYY'), 'DOC-B'",
                                "2, TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'DOC-C'"})
            run(QStringLiteral("INSERT INTO VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE"
                               " (CODIGO_EMPRESA, DATA, DOCUMENTO) VALUES (%1)")
                    .arg(QLatin1String(row)));
        useStatement(pendentes);
        // The cases make sense only if the column is seen as a date. A failed assertion in SetUp
        // also keeps the test body from running.
        ASSERT_EQ(mainTable.fieldByName(QStringLiteral("DATA")).className(), QStringLiteral("TDateTimeField"));
    }

    const QStringList statement{"select * from (",
                                "select DOCUMENTO, DATA, CODIGO_EMPRESA",
                                "  from VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE",
                                ")"};
    const QStringList ordering{orderByMarker, R"(ORDER BY "DOCUMENTO")"};
    // Built from the two members above, which must stay declared before it because members are
    // initialised in that order.
    const QStringList pendentes = statement + QStringList{whereMarker} + ordering;
};

TEST_P(DateFilterTest, DatesBecomeDateConversions)
{
    struct Case {
        const char* name;
        TypedCriterion criterion;
        QString line;
        QStringList documents;
    };
    // DOC-B lies exactly on the upper bound of ENTRE and must be found. MAIOR is strict, so
    // 05/01/2024 leaves out DOC-A, which has that very date.
    const Case cases[] = {
        {"ENTRE of two dates, both ends included", {"DATA", "ENTRE", "01/01/2024", "31/01/2024"},
         R"(  "DATA" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY'))",
         {"DOC-A", "DOC-B"}},
        {"IGUAL", {"DATA", "IGUAL", "01/02/2024"}, R"(  "DATA" = TO_DATE('01/02/2024', 'DD-MM-YYYY'))", {"DOC-C"}},
        {"MAIOR", {"DATA", "MAIOR", "05/01/2024"}, R"(  "DATA" > TO_DATE('05/01/2024', 'DD-MM-YYYY'))",
         {"DOC-B", "DOC-C"}},
        {"DENTRO converts every item", {"DATA", "DENTRO", "05/01/2024, 01/02/2024"},
         R"(  "DATA" IN (TO_DATE('05/01/2024', 'DD-MM-YYYY'),TO_DATE('01/02/2024', 'DD-MM-YYYY')))",
         {"DOC-A", "DOC-C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useStatement(pendentes);
        TF_FiltroGlobal2 dialog;
        use(dialog, {c.criterion});
        EXPECT_TRUE(dialog.OK);
        // The bare statement is used here and not pendentes, because filteredBy adds the WHERE
        // marker itself and it would otherwise appear twice.
        EXPECT_EQ(mainTable.sql(), filteredBy(statement, {c.line}, ordering));
        EXPECT_EQ(values(mainTable, QStringLiteral("DOCUMENTO")), c.documents);
    }
}

TEST_P(DateFilterTest, AnInvalidDateIsToldAndStopsSilently)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // The second text is a real date in another notation, so the format is checked as well as the
    // calendar.
    const Case cases[] = {
        {"no such day", "31/02/2024"},
        {"not the short date format", "2024-01-05"},
        {"no thirteenth month", "01/13/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_FiltroGlobal2 dialog;
        QString message;
        // The abort leaves Filtro only after the message was answered and passes through use,
        // whose guard still hands over the text.
        EXPECT_THROW(use(dialog, {{"DATA", "IGUAL", c.text}}, &message), platform::ui::EAbort);
        EXPECT_EQ(message, QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        EXPECT_FALSE(dialog.OK);
        // No case restores the statement, so an invalid date that changed it would also show in
        // the cases that follow.
        EXPECT_EQ(mainTable.sql(), pendentes);
        EXPECT_EQ(values(mainTable, QStringLiteral("DOCUMENTO")), QStringList({"DOC-A", "DOC-B", "DOC-C"}));
    }
}

VELKO_DATABASE_TEST_SUITE(FilterDialogTest);
// A parameterised suite runs only where it is instantiated. The derived fixture is a suite of its
// own and does not repeat the tests of its base.
VELKO_DATABASE_TEST_SUITE(DateFilterTest);

} // namespace
