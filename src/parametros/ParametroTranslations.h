#pragma once

#include "Translations.h"

namespace platform::lang {
class LangComponent;
}

/// The texts of the parameter screens in Portuguese, Spanish and English: captions and hints by
/// component name, grid titles as "DBGrid1.Columns[n]", messages by key "IDS_n".
namespace ParametroTranslations {

/// The list window: title, column titles and the messages of the save checks.
void addListTexts(platform::lang::LangComponent& component);
/// The detail window: every caption, hint and message.
void addDetailTexts(platform::lang::LangComponent& component);
/// The change history window.
void addHistoryTexts(platform::lang::LangComponent& component);
/// The comparison of two sets.
void addCompareTexts(platform::lang::LangComponent& component);
/// The detail window's caption of `componentName` in the three languages (empty when it has none).
platform::lang::Translations detailCaption(const QString& componentName);

} // namespace ParametroTranslations
