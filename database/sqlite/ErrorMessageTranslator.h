#pragma once

#include <QString>

/// PKG_ERRO.MENSAGEM_ERRO: turns raw database messages into short texts for users.
class ErrorMessageTranslator {
public:
    /// The user's text for a known failure, otherwise the raw text without the driver's noise.
    static QString translate(const QString& raw);

private:
    static QString withoutNoise(const QString& raw);
};
