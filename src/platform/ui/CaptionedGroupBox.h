#pragma once

#include <QGroupBox>
#include <QPointer>

namespace platform::ui {

/// A group whose caption is a control, typically the check box that unlocks the group's
/// fields: it sits on the group's top edge in place of a text caption, and the group is never
/// narrower than it.
class CaptionedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionedGroupBox(QWidget* parent = nullptr);

    /// Makes `caption` a child of the group, drawn on its top edge.
    void setCaptionWidget(QWidget* caption);
    QWidget* captionWidget() const { return caption_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCaption();
    int captionHeight() const;

    QPointer<QWidget> caption_;
    QSize captionHint_;
};

} // namespace platform::ui
