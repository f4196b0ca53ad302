// The Print-Job request through libcups.
#include "pdehost/JobSubmitter.h"

#include <cups/cups.h>

#include <memory>

#include "pdehost/OptionString.h"

namespace platform {
namespace pdehost {
namespace {

// Sends one file to a CUPS queue as a single Print-Job request and returns the job id. The
// operation attributes name the printer, user and title, the pairs from jobOptions follow as job
// attributes, and the file goes out over the same connection. HttpClose lets a unique_ptr close
// that connection on every way out.
struct HttpClose {
  void operator()(http_t* h) const { httpClose(h); }
};

}  // namespace

int submitJob(const std::string& queue, const std::string& file, const values::Value& settings,
              std::string* error) {
  std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                       cupsEncryption(), 1, 30000, nullptr));
  if (!http) {
    if (error) *error = std::string("cannot reach the scheduler ") + cupsServer();
    return -1;
  }
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  std::string title = file.substr(file.rfind('/') + 1);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  for (const auto& option : jobOptions(settings)) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_TEXT, option.first.c_str(), nullptr,
                 option.second.c_str());
  }
  std::string resource = "/printers/" + queue;
  // cupsDoFileRequest frees the request itself, so only the response is deleted below.
  ipp_t* response = cupsDoFileRequest(http.get(), request, resource.c_str(), file.c_str());
  int id = -1;
  // The statuses up to this one are successes, including those where the scheduler ignored or
  // substituted attributes. A missing response or job-id leaves the id at -1.
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
    ipp_attribute_t* attr = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    if (attr) id = ippGetInteger(attr, 0);
  }
  if (id < 0 && error)
    *error = std::string("the scheduler refused the job: ") + cupsLastErrorString();
  ippDelete(response);
  return id;
}

}  // namespace pdehost
}  // namespace platform
