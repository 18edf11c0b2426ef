#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

/// What Oracle answers: the text of the first row's columns as the fields give it (joined by
/// "|"), any value at all, or an error.
struct Answer {
    enum class Kind { Text, AnyValue, Error };
    Kind kind = Kind::Text;
    QString text;
};

inline Answer answer(const QString& text) { return {Answer::Kind::Text, text}; }
inline const Answer anyValue{Answer::Kind::AnyValue, {}};
inline const Answer anError{Answer::Kind::Error, {}};

/// One Oracle statement or value round trip and Oracle's answer to it.
struct ConformanceCase {
    const char* name;
    const char* reason;        ///< why Oracle answers so, in one line
    QStringList setup;         ///< statements run first, inside the case's transaction
    QString query;             ///< its first row is the answer
    Answer oracle;
    QVariant bound = {};       ///< the value of the parameter :v, where a statement names it
    const char* fieldClass = nullptr;    ///< the first column's field class, where Oracle's type decides it
    const char* sqliteRefusal = nullptr; ///< why SQLite refuses what it cannot hold exactly
};

/// The cases, grouped by subject; add one whenever a screen needs a new construct.
const std::vector<ConformanceCase>& conformanceCases();
