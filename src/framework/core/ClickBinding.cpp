/*
 * Binds a button's click to one guarded handler, with the button as context so the connection ends
 * with it.
 */
#include "ClickBinding.h"

#include <QAbstractButton>

#include "Guard.h"

void bindClick(QAbstractButton* button, std::function<void()> handler)
{
    // Drops every receiver of clicked, including those connected elsewhere.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     platform::ui::guarded([handler = std::move(handler)](bool) { handler(); }));
}
