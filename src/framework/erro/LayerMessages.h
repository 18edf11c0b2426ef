#pragma once

#include <QString>

#include <exception>
#include <optional>

/// The user's words for failures that the database layer finds itself (a typed text a field
/// cannot read, a number the database cannot hold) or that leave no database to translate
/// them (a lost connection), in the active language; the database translates the rest.
class LayerMessages {
public:
    /// The text to show for `failure` in `language` (1 to 3), or none when the database's
    /// translation is the one to show.
    static std::optional<QString> textOf(const std::exception& failure, int language);
};
