#pragma once
// The command numbers the program's code names (the menus, keys and the command table
// give the rest by number). One name for each: the menus, the catalog and the main
// window share the numbers.

#include <cstdint>

namespace vistelo {

// The catalog's own.
constexpr std::int32_t kCmdCatalogView = 1;
constexpr std::int32_t kCmdCatalogClose = 2;
// The catalog's input hooks.
constexpr std::int32_t kCmdCatalogFolderKey = 1033;
constexpr std::int32_t kCmdCatalogShiftDown = 1034;
constexpr std::int32_t kCmdCatalogShiftRange = 1035;

constexpr std::int32_t kCmdFullscreen = 1012;
// Sort order: Forward, Reverse, Random; sort by: Tree, Tree (Strict), Name, Created,
// Modified, Accessed; Case Sensitive.
constexpr std::int32_t kCmdSortForward = 1040;
constexpr std::int32_t kCmdSortRandom = 1042;
constexpr std::int32_t kCmdSortByTree = 1043;
constexpr std::int32_t kCmdSortByAccessed = 1048;
constexpr std::int32_t kCmdSortCase = 1049;
constexpr std::int32_t kCmdNext = 1051;
constexpr std::int32_t kCmdPrevious = 1052;
constexpr std::int32_t kCmdToViewer = 1055;
constexpr std::int32_t kCmdNextFolder = 1056;
constexpr std::int32_t kCmdPrevFolder = 1057;

constexpr std::int32_t kCmdViewExhibit = 1101;
constexpr std::int32_t kCmdViewDesktop = 1102;
constexpr std::int32_t kCmdViewFavorites = 1103;
constexpr std::int32_t kCmdViewArchive = 1104;
constexpr std::int32_t kCmdViewImageFolder = 1105;
constexpr std::int32_t kCmdViewLinkTarget = 1106;
constexpr std::int32_t kCmdNewExhibit = 1111;
constexpr std::int32_t kCmdRefresh = 1112;
constexpr std::int32_t kCmdSubfolders = 1113;
constexpr std::int32_t kCmdHiddenFolders = 1114;
constexpr std::int32_t kCmdAutoRefresh = 1115;
// The formats: BMP, EMF, GIF, ICO, JPG, PNG, TIF.
constexpr std::int32_t kCmdFormatBmp = 1121;
constexpr std::int32_t kCmdFormatEmf = 1122;
constexpr std::int32_t kCmdFormatGif = 1123;
constexpr std::int32_t kCmdFormatIco = 1124;
constexpr std::int32_t kCmdFormatJpg = 1125;
constexpr std::int32_t kCmdFormatPng = 1126;
constexpr std::int32_t kCmdFormatTif = 1127;
constexpr std::int32_t kCmdFormatSystem = 1128;
constexpr std::int32_t kCmdFind = 1141;
constexpr std::int32_t kCmdFindNext = 1142;
constexpr std::int32_t kCmdFavorite = 1151;
constexpr std::int32_t kCmdArchive = 1161;
constexpr std::int32_t kCmdCatalog = 1171;
constexpr std::int32_t kCmdZoomIn = 1211;
constexpr std::int32_t kCmdZoomOut = 1212;
constexpr std::int32_t kCmdActualSize = 1213;
// Restore preset 1 is this plus one (to 5).
constexpr std::int32_t kCmdRestorePresetBase = 1330;
constexpr std::int32_t kCmdCopy = 1411;
constexpr std::int32_t kCmdCut = 1412;
constexpr std::int32_t kCmdPaste = 1423;
constexpr std::int32_t kCmdRecycle = 1431;
constexpr std::int32_t kCmdMenu = 1511;
constexpr std::int32_t kCmdHelp = 1513;
constexpr std::int32_t kCmdExit = 1515;
// The File menu's commands, which "-noshell" turns off with the catalog.
constexpr std::int32_t kCmdFileFirst = 1401;
constexpr std::int32_t kCmdFileLast = 1456;
constexpr std::int32_t kCmdPinWholeMenu = 2000;

}  // namespace vistelo
