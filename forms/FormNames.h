#pragma once

// The forms by the names the registry knows them by.
inline constexpr const char* kFrmMain = "frmMain";
inline constexpr const char* kFrmQ3Map = "frmQ3Map";
inline constexpr const char* kFrmQ3dir = "frmQ3dir";
inline constexpr const char* kFrmRTCWdir = "frmRTCWdir";
inline constexpr const char* kFrmETdir = "frmETdir";
inline constexpr const char* kFrmAbout = "frmAbout";
