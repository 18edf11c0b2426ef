/*
 * Searches a window's child widgets for a data-aware control whose field text is over its size,
 * and finds a caption to name it by: the label whose buddy it is, then a button's own text, then
 * the field name, and last the object name.
 */
#include "TextSizeCheck.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

#include "DataAwareControl.h"
#include "Field.h"

using platform::db::Field;
using platform::db::FieldType;

namespace platform::ui {

namespace {

bool tooLong(const Field* field)
{
    // A size of 0 sets no limit.
    return field && (field->type() == FieldType::String || field->type() == FieldType::Memo) && field->size() > 0
           && field->asString().size() > field->size();
}

QString withoutAccelerator(QString text)
{
    // A doubled && stands for a real ampersand and loses one: S&ave gives Save, R&&D gives R&D.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

} // namespace

QWidget* TextSizeCheck::firstTooLong(const QWidget& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* control = dynamic_cast<DataAwareControl*>(widget); control && tooLong(control->dataLink().field()))
            return widget;
    return nullptr;
}

QString TextSizeCheck::captionOf(const QWidget& control)
{
    for (const QLabel* label : control.window()->findChildren<QLabel*>())
        if (label->buddy() == &control && !label->text().isEmpty())
            return withoutAccelerator(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control); button && !button->text().isEmpty())
        return withoutAccelerator(button->text());
    const auto* data = dynamic_cast<const DataAwareControl*>(&control);
    return data ? data->dataLink().fieldName() : control.objectName();
}

} // namespace platform::ui
