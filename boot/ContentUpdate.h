#pragma once
// The content update at boot, between the catalog's initialisation and the hand-over to
// the game. With a content store configured (--content-url, or the boot settings'
// OssResDownloadUrl) it checks the store's catalog, downloads a newer one, works out which
// bundles are missing and their size, asks on the boot screen whether to download them,
// and shows the download's progress. Without a store, or when the store cannot be
// reached, the game starts with what it has, which one log line says.
//
// Content downloaded by an earlier run is used on every start, with or without a store.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"

class BootLoadingPanel;

class ContentUpdate {
 public:
  enum class Outcome {
    NotRun,
    NoStore,      // no content store configured
    Unreachable,  // the store could not be reached or answered nonsense
    UpToDate,     // nothing to download
    Declined,     // the player said no: the installed content is used
    Downloaded,   // the missing bundles are in the cache
    Failed,       // the download failed: the installed content is used
    Offline,      // the player chose "Play offline" while the update ran
  };

  // The one limit a player waits on at boot: the store's check and catalog together, then
  // the download, each must be over within it (retries included), else the update counts
  // as stalled. A multiple of the stall limit (--content-stall).
  static int DeadlineSeconds();

  // "--content-url URL" and "--content-confirm" (answer the download dialog with yes, for
  // runs nobody watches). The host registers them before parsing and reads them after.
  static void RegisterOptions();
  // False with a message naming the bad value.
  static bool ReadOptions(std::string& error);

  // Starts the update as a frame task on the boot object; `then` runs when it is over,
  // whatever the outcome.
  static void Start(std::function<void()> then);
  static engine::Task Run(std::function<void()> then);

  static Outcome LastOutcome() { return s_Outcome; }
  static const char* ToString(Outcome outcome);
  // Bytes of the last download (0 when nothing was downloaded).
  static int64_t LastDownloadBytes() { return s_Bytes; }
  // The dialog's question for a download of `bytes`.
  static std::string ConfirmText(int64_t bytes);
  // The question after a failed or stalled store ("Try again" / "Play offline").
  static std::string FailureText(const std::string& problem);
  // "340 KB", "1.2 MB".
  static std::string SizeText(int64_t bytes);

  // Answer the dialog with yes at once (set by --content-confirm).
  static inline bool s_AutoConfirm = false;

  // Reads the tables of the content the catalog serves now and leaves in `fault` why the
  // game could not load them (empty when it can). Set by the layer that owns the tables;
  // content is switched to, or kept, only when it passes.
  using TablesCheck = std::function<engine::Task(std::string* fault)>;
  static inline TablesCheck s_CheckTables;

  // When the content in use is downloaded content that fails at start after all: drops it
  // for good and serves the shipped content instead, in this run. False when the shipped
  // content is what is in use (nothing left to fall back to).
  static bool FallBackToShipped(const std::string& why);

 private:
  static inline Outcome s_Outcome = Outcome::NotRun;
  static inline int64_t s_Bytes = 0;
};
