#pragma once
// The about box: icon, program name and version, credit and licence lines and an OK button, laid out on the
// dialog-unit grid of a 9-point font so that it keeps its proportions on any screen.

#include <QDialog>

namespace quelda {

inline constexpr const char* kAboutCaption = "关于奥澜围棋Quelda(澄岭围棋/Ostrahn)";
inline constexpr const char* kAboutVersion = "奥澜围棋Quelda4.1版";
inline constexpr const char* kAboutCredit = "版权所有 (C) Quelda 开发组，自由使用与传播";
inline constexpr const char* kAboutLicence =
    "本程序是自由软件，按 GNU 通用公共许可证（GPL）第 3 版或（任选）更新的版本发布，不提供任何担保。";
inline constexpr const char* kAboutOk = "确定";

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace quelda
