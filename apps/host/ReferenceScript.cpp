/*
 * Reads a PostgreSQL script with regular expressions, not a full parser, and collects what it
 * creates and grants. The constructor cuts the text into statements, and readStatement() sorts
 * each into the public lists by its first words. Statements of other kinds are passed over, so the
 * lists depend on the script keeping the layout the patterns expect.
 */
#include "ReferenceScript.h"

#include <QRegularExpression>

namespace {

// "VELKO"."NAME" or public."NAME"
const QString qualifiedName = QStringLiteral(R"re((?:"([A-Z_]+)"|(public))\."([^"]+)")re");

// The schema is in one of two groups, quoted or bare, and the group that did not take part in the
// match is empty.
QString schemaOf(const QRegularExpressionMatch& m, int quoted, int bare)
{
    return m.captured(quoted).isEmpty() ? m.captured(bare) : m.captured(quoted);
}

// "p_numero numeric, p_formato text" -> "numeric, text"
QString argumentTypes(const QString& parameters)
{
    // Cuts each parameter at its first space, so a type of several words stays whole: "p_x double
    // precision" gives "double precision". An empty list gives an empty text.
    QStringList types;
    for (const QString& parameter : parameters.split(',', Qt::SkipEmptyParts))
        types << parameter.trimmed().section(' ', 1);
    return types.join(QStringLiteral(", "));
}

} // namespace

ReferenceScript::ReferenceScript(const QString& text)
{
    // Statements end with ';' at the end of a line; function bodies between $$ hold their own.
    QString statement;
    bool inBody = false;
    for (const QString& line : text.split('\n')) {
        // Blank and comment lines are skipped only between statements. Inside one they are kept,
        // as they may belong to a function body.
        if (statement.isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(QStringLiteral("--"))))
            continue;
        statement += line + '\n';
        // Only an odd number of $$ changes the state: a line that opens and closes a body leaves
        // it as it was.
        if (line.count(QStringLiteral("$$")) % 2 == 1)
            inBody = !inBody;
        if (!inBody && line.trimmed().endsWith(';')) {
            readStatement(statement.trimmed());
            statement.clear();
        }
    }
}

void ReferenceScript::readStatement(const QString& statement)
{
    static const QRegularExpression schema(QStringLiteral(R"re(^CREATE SCHEMA "([A-Z_]+)")re"));
    static const QRegularExpression relation(QStringLiteral(R"re(^CREATE (TABLE|VIEW) (?:IF NOT EXISTS )?)re") + qualifiedName);
    // With MultilineOption ^ matches at each line, so every indented line that starts with a
    // quoted name counts as a column. Lines starting with a bare keyword, such as PRIMARY KEY, do
    // not.
    static const QRegularExpression column(QStringLiteral(R"re(^\s+"([A-Z_0-9]+)"\s)re"), QRegularExpression::MultilineOption);
    static const QRegularExpression sequence(QStringLiteral(R"re(^CREATE SEQUENCE "([A-Z_]+)"\."([A-Z_]+)")re"));
    static const QRegularExpression function(QStringLiteral(R"re(^CREATE (?:OR REPLACE )?FUNCTION )re") + qualifiedName
                                             + QStringLiteral(R"re(\(([^)]*)\))re"));
    static const QRegularExpression oper(QStringLiteral(R"re(CREATE OPERATOR (public\.\S+) \(LEFTARG = (\w+), RIGHTARG = (\w+))re"));
    static const QRegularExpression grant(QStringLiteral(R"re(^GRANT ([A-Z, ]+) ON (SCHEMA |SEQUENCE )?([\s\S]*) TO )re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("[A-Z_]+"(?:\."[A-Z_]+")?)re"));

    if (const auto m = schema.match(statement); m.hasMatch()) {
        schemas << m.captured(1);
    } else if (const auto m = relation.match(statement); m.hasMatch()) {
        // The groups of qualifiedName are numbered after those before it: here TABLE or VIEW is 1,
        // so the schema is 2 or 3 and the name 4. The function pattern has no group in front, so
        // there they are 1, 2 and 3.
        Relation r{schemaOf(m, 2, 3), m.captured(4), {}, m.captured(1) == QLatin1String("VIEW")};
        if (!r.view)
            for (auto it = column.globalMatch(statement); it.hasNext();)
                r.columns << it.next().captured(1);
        relations.push_back(r);
    } else if (const auto m = sequence.match(statement); m.hasMatch()) {
        sequences << m.captured(1) + '.' + m.captured(2);
    } else if (const auto m = function.match(statement); m.hasMatch()) {
        functions.push_back({schemaOf(m, 1, 2), m.captured(3), argumentTypes(m.captured(4))});
    } else if (const auto m = grant.match(statement); m.hasMatch()) {
        Grant g{m.captured(2).trimmed().isEmpty() ? QStringLiteral("TABLE") : m.captured(2).trimmed(),
                m.captured(1).simplified(), {}};
        // Takes each quoted name from the object list, with its schema if it has one: "A"."B",
        // "A"."C" gives two objects.
        for (auto it = quoted.globalMatch(m.captured(3)); it.hasNext();)
            g.objects << it.next().captured(0);
        grants.push_back(g);
    }
    // Operators are created inside a block, one statement for the three.
    for (auto it = oper.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        operators << QStringLiteral("%1(%2, %3)").arg(m.captured(1), m.captured(2), m.captured(3));
    }
}
