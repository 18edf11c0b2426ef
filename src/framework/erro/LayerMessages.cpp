/*
 * Picks the user's text for a failure by its dynamic type and fills in the offending value. Three
 * kinds are recognised: a failed conversion, a lost connection and an inexact number. Anything
 * else yields no text, which TF_Erro::Translate takes as the signal to ask the database.
 */
#include "LayerMessages.h"

#include "DatabaseError.h"
#include "EConvertError.h"
#include "EInexactNumber.h"
#include "Translations.h"

using platform::db::EConnectionLost;
using platform::db::EConvertError;
using platform::db::EInexactNumber;
using platform::db::FieldType;
using platform::lang::Translations;

namespace {

// The texts stand in the order Portuguese, Spanish, English, and each must keep the %1 that textOf
// fills with the typed text.
const Translations notANumber{QStringLiteral("'%1' não é um valor numérico válido."),
                              QStringLiteral("'%1' no es un valor numérico válido."),
                              QStringLiteral("'%1' is not a valid number.")};
const Translations notAWholeNumber{QStringLiteral("'%1' não é um número inteiro válido."),
                                   QStringLiteral("'%1' no es un número entero válido."),
                                   QStringLiteral("'%1' is not a valid whole number.")};
const Translations notADate{QStringLiteral("'%1' não é uma data válida."), QStringLiteral("'%1' no es una fecha válida."),
                            QStringLiteral("'%1' is not a valid date.")};

// The database's words for a lost link, which it cannot give while the link is down.
const Translations lostConnection{QStringLiteral("Conexão com o banco de dados perdida. Conecte-se novamente."),
                                  QStringLiteral("Se perdió la conexión con la base de datos. Conéctese nuevamente."),
                                  QStringLiteral("The connection to the database was lost. Connect again.")};
// %1 takes the number and %2 the digit limit, in all three languages.
const Translations inexactNumber{
    QStringLiteral("O número %1 tem mais de %2 dígitos significativos e não pode ser gravado exatamente neste banco de dados."),
    QStringLiteral("El número %1 tiene más de %2 dígitos significativos y no se puede grabar exactamente en esta base de datos."),
    QStringLiteral("The number %1 has more than %2 significant digits and cannot be stored exactly in this database.")};

// Integer and DateTime have words of their own; every other field type falls back to the general
// numeric text.
const Translations& convertTexts(FieldType kind)
{
    switch (kind) {
    case FieldType::Integer: return notAWholeNumber;
    case FieldType::DateTime: return notADate;
    default: return notANumber;
    }
}

} // namespace

std::optional<QString> LayerMessages::textOf(const std::exception& failure, int language)
{
    // The casts look at the object itself, so callers must pass the caught exception by reference;
    // a copy made as std::exception would match none of them.
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return convertTexts(convert->kind()).in(language).arg(convert->text());
    if (dynamic_cast<const EConnectionLost*>(&failure))
        return lostConnection.in(language);
    // Each arg call replaces the lowest-numbered marker left, so the number must be passed before
    // the digit count.
    if (const auto* inexact = dynamic_cast<const EInexactNumber*>(&failure))
        return inexactNumber.in(language).arg(QString::fromStdString(inexact->number())).arg(inexact->digits());
    return std::nullopt;
}
