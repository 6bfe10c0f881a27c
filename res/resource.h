// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDR_MANIFEST 1
#define IDR_TYPELIB 1
#define IDD_ABOUTBOX 100
#define IDD_QUORVEL_DIALOG 102
#define IDR_MAINFRAME 131
#define IDS_OLE_INIT_FAILED 100
#define IDS_ABOUTBOX 101
#define IDS_SOCKETS_INIT_FAILED 103
