// Resource identifiers shared by the resource script and the code. Plain defines only:
// the resource compiler reads this file too.
#pragma once

#define IDR_MANIFEST 1
#define IDR_TYPELIB 1
#define IDD_ABOUTBOX 100
#define IDD_QUORVEL_DIALOG 102
#define IDD_DIAGNOSTIC 103
#define IDR_MAINFRAME 131
#define IDS_OLE_INIT_FAILED 100
#define IDS_ABOUTBOX 101
#define IDS_SOCKETS_INIT_FAILED 103
#define IDS_FINDBOARD 104
#define IDS_DIAGNOSTIC 105
#define IDM_ABOUTBOX 0x0010
#define IDM_FINDBOARD 0x0020
#define IDM_DIAGNOSTIC 0x0030

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDC_PLAY_WHITE 1000
#define IDC_XMIN 1001
#define IDC_YMIN 1002
#define IDC_XMAX 1003
#define IDC_YMAX 1004
#define IDC_PLAY_BLACK 1005
#define IDC_STATUS 1006
#define IDC_ANALYZE_MODE 1007
#define IDC_DRAG_AND_DROP 1008
#define IDC_PRESET 1009
#define IDC_PLUGIN 1010
#define IDC_SAVE 1011
#define IDC_SET 1012
#define IDC_STOP 1015
#define IDC_SKIP_FIRST 1016
#define IDC_ANALYSIS_TEXT 1018
#define IDC_MOVE_ANALYSIS 1019
#define IDC_DGT_MOVE 1023
#define IDC_FIND 1030
#define IDC_PROMOTION_PICKER 1031
// The About box's line with the program's version (IDD_ABOUTBOX).
#define IDC_ABOUT_VERSION 1060
// "What Quorvel sees" (IDD_DIAGNOSTIC).
#define IDC_DIAG_PICTURE 1040
#define IDC_DIAG_FIGURES 1041
#define IDC_DIAG_STATUS 1042
#define IDC_DIAG_SAVE 1043
