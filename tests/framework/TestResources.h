/*
 * Numbers for the dialogs and control the framework tests use.
 */
#pragma once

#define IDD_KEYS 200
#define IDD_OWN_CLASS 201
#define IDD_PAGE1 210
#define IDD_PAGE2 211
#define IDD_PAGE3 212
#define IDC_EDIT 1001
