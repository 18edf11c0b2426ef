#include "CaptionedGroupBox.h"

#include <QEvent>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include <algorithm>

namespace platform::ui {

namespace {

/// Where the caption starts, as a text caption would.
constexpr int captionIndent = 8;
constexpr int frameMargin = 9;

} // namespace

CaptionedGroupBox::CaptionedGroupBox(QWidget* parent) : QGroupBox(parent) {}

void CaptionedGroupBox::setCaptionWidget(QWidget* caption)
{
    caption_ = caption;
    caption->setParent(this);
    // The caption hides the frame's line behind it.
    caption->setAutoFillBackground(true);
    caption->show();
    placeCaption();
}

int CaptionedGroupBox::captionHeight() const { return caption_ ? caption_->sizeHint().height() : 0; }

void CaptionedGroupBox::placeCaption()
{
    if (!caption_)
        return;
    setContentsMargins(frameMargin, captionHeight() + frameMargin / 2, frameMargin, frameMargin);
    const int width = std::min(caption_->sizeHint().width(), std::max(0, this->width() - 2 * captionIndent));
    caption_->setGeometry(captionIndent, 0, width, captionHeight());
    // A wider or taller caption (another language, a larger font) widens the group.
    if (caption_->sizeHint() != captionHint_) {
        captionHint_ = caption_->sizeHint();
        updateGeometry();
    }
}

QSize CaptionedGroupBox::minimumSizeHint() const
{
    QSize size = QGroupBox::minimumSizeHint();
    if (caption_)
        size.setWidth(std::max(size.width(), caption_->sizeHint().width() + 2 * captionIndent));
    return size;
}

QSize CaptionedGroupBox::sizeHint() const { return QGroupBox::sizeHint().expandedTo(minimumSizeHint()); }

bool CaptionedGroupBox::event(QEvent* event)
{
    const bool handled = QGroupBox::event(event);
    // A caption that changes its text or font asks for a new layout.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        placeCaption();
    return handled;
}

void CaptionedGroupBox::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // The group's own frame calculation resets the margins on style and font changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeCaption();
}

void CaptionedGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, captionHeight() / 2, 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
}

} // namespace platform::ui
