// Resource ids of the configurator.
#pragma once

#define IDD_KORINAPP_DIALOG 102
#define IDD_POPUP_BOX 129
#define IDI_KORINAPP 130

// The main window's class and the single-instance mutex share this name.
#define KORINAPP_WINDOW_CLASS L"SINGLE_INSTANCE_APP_KORIN_T2"
