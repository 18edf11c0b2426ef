#pragma once

#include <QString>

/// PKG_ERRO.MENSAGEM_ERRO: turns raw database messages into short texts for users.
class ErrorMessageTranslator {
public:
    /// The user's text for a known failure in `language` (1 Portuguese, 2 Spanish, 3 English;
    /// any other number gives Portuguese), otherwise the raw text without the driver's noise.
    static QString translate(const QString& raw, int language = 1);

private:
    static QString withoutNoise(const QString& raw);
};
