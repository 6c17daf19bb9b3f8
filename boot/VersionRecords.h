#pragma once
// Version records of the boot layer, read from JSON by field name.
#include <map>
#include <string>

struct VersionInfo {
  std::string AppVer;  // application version, dot-separated decimal parts
  std::string ResVer;  // content version, one decimal integer
};

struct RemoteVersionList {
  std::map<std::string, std::string> Versions;
};

struct ServerDataInfo {
  std::string DfServer;
};

struct ChannelInfo {
  std::string Head;
  std::string Version;
  std::string Res;
  bool NeedAccount = false;
};
