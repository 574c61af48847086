/*
 * Holds a reference to MainWindow, which must outlive the port, and a callback for ending the
 * program. The progress value and text, the pointer code and the loaded custom cursor are mirrored
 * in fields, so the getters answer from the last value set. The starting values match the bar that
 * MainWindow builds: value 0 with the caption "Progress Bar".
 */
#pragma once

// The window's inputs, progress bar, pointer and caption as the commands see them.

#include <functional>
#include <optional>

#include <QCursor>

#include "form/WindowPorts.h"

namespace tessary::ui {

class MainWindow;

class QtFormPort : public FormPort {
public:
    // endProgram runs when the commands end the program.
    QtFormPort(MainWindow& window, std::function<void()> endProgram)
        : window_(window), endProgram_(std::move(endProgram)) {}

    std::string Text1() const override;
    void SetText1(const std::string& text) override;
    std::string Text2() const override;
    void SetText2(const std::string& text) override;

    // Adding a caption selects nothing and raises no change.
    void AddComboItem(const std::string& caption) override;
    int ComboPosition() const override;
    std::string ComboText() const override;
    void SetComboText(const std::string& text) override;

    void SetProgressValue(double value) override;
    // This returns the stored value, which is not clamped to the bar's range.
    double ProgressValue() const override { return progressValue_; }
    void SetProgressText(const std::string& text) override;
    std::string ProgressText() const override { return progressText_; }

    int Pointer() const override { return pointer_; }
    void SetPointer(int pointer) override;
    bool LoadCustomPointer(const std::string& imagePath) override;

    void SetCaption(const std::string& caption) override;
    void SetListColumn(const std::string& header, int widthTwips) override;
    void ApplySkin(const std::string& skinFile) override;
    void EndProgram() override;

private:
    MainWindow& window_;
    std::function<void()> endProgram_;
    double progressValue_ = 0;
    // This matches the caption set in BuildProgressBar, so ProgressText agrees with the bar before
    // any set.
    std::string progressText_ = "Progress Bar";
    int pointer_ = kPointerDefault;
    // This stays empty until LoadCustomPointer succeeds.
    std::optional<QCursor> custom_;
};

}  // namespace tessary::ui
