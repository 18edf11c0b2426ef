/*
 * Turns the cell at the context's row and the named field into text, and measures its height when
 * wrapped. Measuring calls text as well, so row height and printed text follow the same rules.
 */
#include "ReportDBText.h"

#include <algorithm>
#include <cmath>

#include "DisplayFormat.h"
#include "Field.h"
#include "PrintContext.h"
#include "Query.h"
#include "ReportCanvas.h"

using platform::db::Field;
using platform::db::FieldType;

namespace platform::report {

QString ReportDBText::text(const PrintContext& context) const
{
    // Bands other than detail pass row -1 and end here, as does a destroyed dataset, which
    // QPointer turns into null.
    if (!dataSet || !dataSet->active() || context.row < 0 || context.row >= dataSet->recordCount())
        return {};
    const Field* field = dataSet->findField(dataField);
    if (!field)
        return {};
    if (field->onGetText)
        return field->onGetText(context.row);
    const QVariant value = Field::toVariant(dataSet->cellAt(context.row, field->index()), field->type());
    const bool numeric = field->type() == FieldType::Float || field->type() == FieldType::Integer;
    // A null would convert to 0 and print as a number, so it goes to toText instead.
    if (numeric && !value.isNull() && !field->displayFormat.isEmpty())
        return platform::ui::formatNumber(value.toDouble(), field->displayFormat);
    return Field::toText(value, field->type());
}

int ReportDBText::stretchedHeight(ReportCanvas& canvas, const PrintContext& context) const
{
    if (!autoStretch)
        return height;
    canvas.setFont(font);
    return std::max(height, int(std::ceil(canvas.wrappedHeight(text(context), width))));
}

} // namespace platform::report
