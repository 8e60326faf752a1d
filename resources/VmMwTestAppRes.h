// Resource identifiers of the middleware test program, shared by its code and its templates.
// Control ids repeat between templates (each template has its own numbering), so each name
// says which template it belongs to.
#pragma once

// Page templates, in the order of the sheet's tabs.
#define IDD_DEVICES 107
#define IDD_DEVICE_INFO 133
#define IDD_PROFILES 110
#define IDD_BUTTONS 111
#define IDD_LED 108
#define IDD_KEYS 135
#define IDD_DPI 132
#define IDD_APM 134
#define IDD_MODE 139
#define IDD_KEYBOARD_REDIRECTOR 140
#define IDD_ACCELERATION 142
#define IDD_OTF_MACRO 143
#define IDD_POLLING_RATE 109
#define IDD_MACROS 137
#define IDD_LED_CALIBRATION 144
#define IDD_SETTINGS 145
#define IDD_VMAPP 147
#define IDD_KEYBOARD_LAYOUT 148
#define IDD_SENSITIVITY_SCALER 149

// Modal dialogs.
#define IDD_BUTTON_MAPPING 131
#define IDD_NEW_KEY_MAPPING 136
#define IDD_MACRO 138

// Context menus and their commands.
#define IDR_PROFILE_MENU 130
#define IDR_MACRO_MENU 143
#define IDR_VMAPP_MENU 146
#define ID_MENU_NEW 32774
#define ID_MENU_EDIT 32775
#define ID_MENU_DELETE 32776
#define ID_MENU_IMPORT 32778
#define ID_MENU_EXPORT 32779
#define ID_MENU_SET_ACTIVE_PROFILE 32784
#define ID_MENU_RESTORE_DEFAULT 32787

// Devices and Device Info.
#define IDC_DEVICE_LIST 1000
#define IDC_FIRMWARE_VERSION 1048
#define IDC_DRIVER_VERSION 1090
#define IDC_LONG_FIRMWARE_VERSION 1104

// Profiles.
#define IDC_PROFILE_LIST 1005

// Buttons and Keys.
#define IDC_BUTTON_LIST 1013
#define IDC_KEY_LIST 1060

// Button Mapping.
#define IDC_MAP_BUTTONS 1014
#define IDC_MAP_BUTTON_FUNCTION 1015
#define IDC_MAP_MACROS 1016
#define IDC_MAP_MACRO 1017
#define IDC_MAP_PROFILES 1018
#define IDC_MAP_PROFILE_ACTION 1019
#define IDC_MAP_PROFILE_ID 1020
#define IDC_MAP_MACROS_REPEAT 1021
#define IDC_MAP_REPEAT_MACRO 1022
#define IDC_MAP_APPLICATION 1023
#define IDC_MAP_APPLICATION_ID 1024
#define IDC_MAP_SINGLEKEY 1030
#define IDC_MAP_HOTKEY 1031
#define IDC_MAP_DPI_ACTION 1032
#define IDC_MAP_DPI_STAGE 1033
#define IDC_MAP_DPI 1034
#define IDC_MAP_CTRL 1067
#define IDC_MAP_REPEAT_MODE 1087
#define IDC_MAP_REPEAT_COUNT 1088
#define IDC_MAP_SHIFT 1107
#define IDC_MAP_ALT 1108

// New Key Mapping.
#define IDC_NEWKEY_PROMPT 1061
#define IDC_NEWKEY_HOTKEY 1062

// Macros and Macro.
#define IDC_MACRO_LIST 1060
#define IDC_MACRO_SET_NAME 1011
#define IDC_MACRO_RECORD 1059
#define IDC_MACRO_EVENTS 1060
#define IDC_MACRO_NAME_LABEL 1063
#define IDC_MACRO_NAME 1064
#define IDC_MACRO_STOP 1065
#define IDC_MACRO_RECORD_DELAY 1067

// Mode.
#define IDC_MODE_NORMAL 1068
#define IDC_MODE_DEFAULT 1069
#define IDC_MODE_DRIVER 1070
#define IDC_MODE_KEY 1101
#define IDC_MODE_BUTTON 1104

// Keyboard Redirector.
#define IDC_REDIRECT_ENABLE 1011
#define IDC_REDIRECT_DISABLE 1059
#define IDC_REDIRECT_EDIT 1070

// OTFMacro.
#define IDC_OTF_STATUS 1077

// VmApp.
#define IDC_APP_LIST 1060
#define IDC_APP_STATUS 1100

// The controls of the light, calibration, acceleration, polling-rate, settings, layout, DPI,
// sensitivity-scaler and APM pages.
#include "resources/VmMwTestApp2Res.h"
