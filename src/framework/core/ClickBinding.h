#pragma once

#include <functional>

class QAbstractButton;

/// Makes `handler` the button's only click handler (replacing an earlier binding), run
/// through the guard; menu items that click the button follow the new binding.
void bindClick(QAbstractButton* button, std::function<void()> handler);
