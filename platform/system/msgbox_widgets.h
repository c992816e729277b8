#pragma once
// The desktop's message boxes, file dialogs and beep behind the MsgBox
// interface of common/msgbox.h. Each program installs them once at start.

void InstallWidgetDialogs();
