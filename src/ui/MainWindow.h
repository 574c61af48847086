#pragma once

// Form1: the fixed-size main window with every control at its place. It holds no logic;
// MainWindowController forwards its events to the commands.

#include <array>
#include <functional>

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tessary::ui {

class CaptionedProgressBar;
class DocumentListView;

// Window geometry is laid out in twips, 15 to the pixel.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    DocumentListView* list() const { return list_; }
    // PushButton1 to PushButton7.
    QPushButton* button(int number) const { return buttons_.at(number - 1); }
    const std::array<QPushButton*, 7>& buttons() const { return buttons_; }
    // Frame1 to Frame3.
    QGroupBox* frame(int number) const { return frames_.at(number - 1); }
    QLineEdit* text1() const { return text1_; }
    QLineEdit* text2() const { return text2_; }
    QComboBox* combo() const { return combo_; }
    CaptionedProgressBar* progress() const { return progress_; }

    void centerOnScreen();
    // Runs when the user closes the window, before it goes.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildList();
    void BuildButtons();
    void BuildFrames();
    void BuildProgressBar();
    void SetTabOrder();

    DocumentListView* list_ = nullptr;
    std::array<QPushButton*, 7> buttons_{};
    std::array<QGroupBox*, 3> frames_{};
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QComboBox* combo_ = nullptr;
    CaptionedProgressBar* progress_ = nullptr;
    std::function<void()> closeHandler_;
};

}  // namespace tessary::ui
