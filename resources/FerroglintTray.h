// Resource ids of the tray program, shared by FerroglintTray.rc and the code.
#pragma once

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_OSKASYSTRAY_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_TRAYMENU 129
#define IDI_TRAYICON 131
#define IDC_ABOUT_TEXT 1000

#define ID_LOADCONFIGURATOR 32770
#define ID_PROFILE1 32771
#define ID_PROFILE11 32781
#define ID_CLOSETRAYICON 33000
