#pragma once

// A progress bar that shows its caption as given. QProgressBar's own format text would
// read "%p", "%v" and "%m" in a file name as placeholders.

#include <QProgressBar>

namespace tessary::ui {

class CaptionedProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit CaptionedProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}

    QString text() const override { return caption_; }
    void setCaption(const QString& caption) {
        caption_ = caption;
        update();
    }

private:
    QString caption_;
};

}  // namespace tessary::ui
