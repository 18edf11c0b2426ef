/*
 * Turns a raw database error into one short text for the user. translate() tries the rules from
 * top to bottom; the first match supplies the message in the requested language, with its captured
 * column name put in for %1 where the message has one. When no rule matches, withoutNoise() drops
 * the driver's extra lines and prefixes and returns what is left. The patterns are compiled on
 * first use and shared by later calls.
 */
#include "ErrorMessageTranslator.h"

#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <vector>

namespace {

// One row of the table below. A row's place counts: the three patterns that capture a column name
// stand before the general not-null row, which matches the same errors and would otherwise win and
// lose the name. A message may hold %1 only when its pattern has a capturing group, so plain
// grouping in the patterns is written (?:...).
struct Rule {
    const char* pattern;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// The same rules, in the same order, as PKG_ERRO.MENSAGEM_ERRO on PostgreSQL:
// the first pattern found anywhere in the raw text (letter case ignored)
// decides; %1 takes its first captured group.
constexpr Rule rules[] = {
    {R"re(ORA-00001|duplicate key value violates unique constraint|UNIQUE constraint failed|PRIMARY KEY must be unique)re",
     "Registro já existe. Verifique os dados informados.",
     "El registro ya existe. Verifique los datos informados.",
     "The record already exists. Check the data entered."},
    {R"re(ORA-02291|insert or update on table .* violates foreign key constraint)re",
     "Registro relacionado não encontrado. Verifique os códigos informados.",
     "Registro relacionado no encontrado. Verifique los códigos informados.",
     "Related record not found. Check the codes entered."},
    {R"re(ORA-02292|update or delete on table .* violates foreign key constraint)re",
     "Registro possui dependentes e não pode ser excluído ou alterado.",
     "El registro tiene dependientes y no puede ser borrado ni modificado.",
     "The record has dependent records and cannot be deleted or changed."},
    {R"re(FOREIGN KEY constraint failed)re",
     "Registro relacionado não encontrado ou registro com dependentes.",
     "Registro relacionado no encontrado o registro con dependientes.",
     "Related record not found, or the record has dependent records."},
    {R"re(ORA-014(?:00|07)[^(]*\(.*"([^"]+)"\))re", "Campo obrigatório não informado: %1.",
     "Campo obligatorio no informado: %1.", "Required field not filled in: %1."},
    {R"re(null value in column "([^"]+)")re", "Campo obrigatório não informado: %1.",
     "Campo obligatorio no informado: %1.", "Required field not filled in: %1."},
    {R"re(NOT NULL constraint failed: \S*\.([A-Za-z0-9_$#]+))re", "Campo obrigatório não informado: %1.",
     "Campo obligatorio no informado: %1.", "Required field not filled in: %1."},
    {R"re(ORA-01400|ORA-01407|violates not-null constraint|NOT NULL constraint failed)re",
     "Campo obrigatório não informado.", "Campo obligatorio no informado.", "Required field not filled in."},
    {R"re(ORA-12899|ORA-01401|value too long for type|CHECK constraint failed: TAMANHO_MAXIMO_)re",
     "Valor informado excede o tamanho máximo do campo.",
     "El valor informado excede el tamaño máximo del campo.",
     "The value entered exceeds the field's maximum size."},
    {R"re(ORA-03113|ORA-03114|ORA-03135|server closed the connection unexpectedly|no connection to the server|terminating connection due to|connection to server .* failed|could not connect to server|could not receive data from server|could not send data to server|SSL connection has been closed unexpectedly)re",
     "Conexão com o banco de dados perdida. Conecte-se novamente.",
     "Se perdió la conexión con la base de datos. Conéctese nuevamente.",
     "The connection to the database was lost. Connect again."},
    {R"re(ORA-00054|ORA-30006|ORA-00060|canceling statement due to lock timeout|could not obtain lock on row|deadlock detected|database is locked|database table is locked)re",
     "Os dados estão bloqueados por outro usuário. Nada foi gravado e seus valores foram mantidos; tente gravar novamente em instantes.",
     "Los datos están bloqueados por otro usuario. No se grabó nada y sus valores se mantuvieron; intente grabar nuevamente en unos instantes.",
     "The data is locked by another user. Nothing was saved and your values were kept; try saving again in a moment."},
    {R"re(changed by another user)re",
     "O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado e seus valores foram mantidos; recarregue o registro para ver os dados atuais.",
     "Otro usuario modificó o borró el registro después de leído. No se grabó nada y sus valores se mantuvieron; recargue el registro para ver los datos actuales.",
     "Another user changed or deleted the record after it was read. Nothing was saved and your values were kept; reload the record to see the current data."},
};

// Driver decoration, as PKG_ERRO.TEXTO_LIMPO removes it on PostgreSQL.
constexpr const char* noiseLine =
    R"re(^\s*(?:(?:DETAIL|HINT|CONTEXT|QUERY|STATEMENT|LOCATION):|LINE [0-9]+:|PL/pgSQL function|\^\s*$)|ORA-06512)re";
// Anchored to the start, so the word ERROR inside a message survives; withoutNoise() applies it to
// one line at a time.
constexpr const char* severityPrefix = R"re(^\s*(?:ERROR|FATAL|PANIC):\s*)re";
// Covers ORA-20000 to ORA-20999, the codes Oracle leaves to applications; only the code goes,
// since the text after it was written for the user.
constexpr const char* applicationErrorPrefix = R"re(^\s*ORA-20[0-9]{3}:\s*)re";

// PostgreSQL's regular expressions ignore letter case with flag 'i' and let
// '.' match line breaks; these options give the same matching.
QRegularExpression caseless(const char* pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption
                                                              | QRegularExpression::DotMatchesEverythingOption);
}

// Pairs a compiled pattern with its row in the table; the pointer stays valid because the table
// lives as long as the program.
struct CompiledRule {
    QRegularExpression pattern;
    const Rule* rule;

    QString message(int language) const
    {
        switch (language) {
        case 2: return QString::fromUtf8(rule->spanish);
        case 3: return QString::fromUtf8(rule->english);
        default: return QString::fromUtf8(rule->portuguese);
        }
    }
};

const std::vector<CompiledRule>& compiledRules()
{
    // A local static is initialized once, even if several threads make the first call, and the
    // loop keeps the table's order, on which the choice of message rests.
    static const std::vector<CompiledRule> compiled = [] {
        std::vector<CompiledRule> result;
        // The loop variable must stay a reference: with a copy, &rule would point to an object
        // that is gone after each pass.
        for (const Rule& rule : rules)
            result.push_back({caseless(rule.pattern), &rule});
        return result;
    }();
    return compiled;
}

} // namespace

QString ErrorMessageTranslator::translate(const QString& raw, int language)
{
    for (const CompiledRule& rule : compiledRules()) {
        const QRegularExpressionMatch match = rule.pattern.match(raw);
        // For example, with language 3, NOT NULL constraint failed: VELKO.CLIENTE.NOME gives
        // "Required field not filled in: NOME.", because \S*\. runs up to the last dot and the
        // group takes the rest. For a rule without a group captured(1) is empty, and its message
        // has no %1 to replace.
        if (match.hasMatch())
            return rule.message(language).replace(QStringLiteral("%1"), match.captured(1));
    }
    return withoutNoise(raw);
}

// Works line by line and keeps the order of the lines that remain. For example, "ERROR:
// ORA-20001: Saldo insuficiente" followed by a line "CONTEXT:  PL/pgSQL function f()" becomes
// "Saldo insuficiente": the second line is dropped whole, the first loses both prefixes.
QString ErrorMessageTranslator::withoutNoise(const QString& raw)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    static const QRegularExpression noise = caseless(noiseLine);
    static const QRegularExpression severity = caseless(severityPrefix);
    static const QRegularExpression applicationError = caseless(applicationErrorPrefix);

    QStringList kept;
    for (QString line : raw.split(lineBreak)) {
        // ORA-06512 drops a line wherever it occurs in it; the other markers count only at the
        // start of the line, after optional blanks.
        if (noise.match(line).hasMatch())
            continue;
        // The severity must go first: the application code is matched only at the start of the
        // line, so a leading "ERROR:" would hide it.
        line = line.remove(severity).remove(applicationError).trimmed();
        if (!line.isEmpty())
            kept.append(line);
    }
    // A text made up of noise alone ends as an empty string.
    return kept.join(QLatin1Char('\n'));
}
