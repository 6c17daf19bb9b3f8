#include "boot/BundleDownload.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "boot/CustomContentBundleProvider.h"
#include "boot/WebRequestQueue.h"
#include "engine/core/Application.h"

namespace {

struct Running {
  std::weak_ptr<CustomContentBundleResource> m_Resource;
  engine::WebOperation m_Operation;
};

std::vector<Running>& Downloads() {
  static std::vector<Running> list;
  return list;
}

// Once per frame the resources learn how far their downloads are.
void UpdateProgress() {
  auto& list = Downloads();
  for (const auto& d : list)
    if (auto r = d.m_Resource.lock())
      r->SetDownloadProgress(static_cast<int64_t>(d.m_Operation.DownloadedBytes()),
                             static_cast<int64_t>(d.m_Operation.TotalBytes()));
}

void Forget(const engine::WebOperation& op) {
  auto& list = Downloads();
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Running& d) { return d.m_Operation.SameAs(op); }),
      list.end());
}

void WebRequestOperationCompleted(const std::shared_ptr<CustomContentBundleResource>& resource,
                                  const engine::WebOperation& op, const engine::WebResponsePtr& response) {
  Forget(op);
  if (!response->IsSuccess()) {
    resource->FailDownload(response->m_Error);
    return;
  }
  resource->SetDownloadProgress(static_cast<int64_t>(response->m_Body.size()),
                                static_cast<int64_t>(response->m_Body.size()));
  resource->CompleteDownload(std::vector<uint8_t>(response->m_Body.begin(), response->m_Body.end()));
}

void Follow(const std::shared_ptr<CustomContentBundleResource>& resource, const engine::WebOperation& op) {
  Downloads().push_back({resource, op});
  op.OnComplete(
      [resource, op](const engine::WebResponsePtr& r) { WebRequestOperationCompleted(resource, op, r); });
}

void Load(const std::shared_ptr<CustomContentBundleResource>& resource, const std::string& url) {
  auto queued = WebRequestQueue::QueueRequest(BundleDownload::CreateWebRequest(url, resource->Options()));
  if (queued->IsDone()) {
    Follow(resource, queued->Result);
    return;
  }
  // 500 downloads are running: this one starts when one of them ends.
  queued->OnComplete.push_back([resource](const engine::WebOperation& op) { Follow(resource, op); });
}

bool g_Installed = false;

}  // namespace

engine::WebRequest BundleDownload::CreateWebRequest(const std::string& url,
                                                    const MyContentBundleRequestOptions& options) {
  engine::WebRequest r;
  r.m_Url = url;
  if (options.m_Timeout >= 1) r.m_TimeoutSeconds = options.m_Timeout;
  if (options.m_RedirectLimit >= 1) r.m_RedirectLimit = options.m_RedirectLimit;
  if (options.m_BundleSize > 0) r.m_MaxBodyBytes = static_cast<std::size_t>(options.m_BundleSize);
  return r;
}

void BundleDownload::Install() {
  CustomContentBundleResource::SetRemoteLoader(&Load);
  if (!g_Installed)
    engine::Application::Instance().AddHook(engine::FramePhase::PreUpdate, &UpdateProgress, -50);
  g_Installed = true;
}

bool BundleDownload::Installed() { return g_Installed && CustomContentBundleResource::HasRemoteLoader(); }

std::size_t BundleDownload::Running() { return Downloads().size(); }
