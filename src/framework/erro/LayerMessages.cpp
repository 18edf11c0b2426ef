#include "LayerMessages.h"

#include "EConvertError.h"
#include "Translations.h"

using platform::db::EConvertError;
using platform::db::FieldType;
using platform::lang::Translations;

namespace {

const Translations notANumber{QStringLiteral("'%1' não é um valor numérico válido."),
                              QStringLiteral("'%1' no es un valor numérico válido."),
                              QStringLiteral("'%1' is not a valid number.")};
const Translations notAWholeNumber{QStringLiteral("'%1' não é um número inteiro válido."),
                                   QStringLiteral("'%1' no es un número entero válido."),
                                   QStringLiteral("'%1' is not a valid whole number.")};
const Translations notADate{QStringLiteral("'%1' não é uma data válida."), QStringLiteral("'%1' no es una fecha válida."),
                            QStringLiteral("'%1' is not a valid date.")};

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
    if (const auto* convert = dynamic_cast<const EConvertError*>(&failure))
        return convertTexts(convert->kind()).in(language).arg(convert->text());
    return std::nullopt;
}
