// A private CUPS scheduler for end-to-end tests: its folders under the
// test's temporary folder (made reachable by the lp user that runs filters),
// the system's filters and backends linked in with the programs under test
// added, listening on 127.0.0.1 only, and stopped by its own process id.
// cupsd runs filters only when root starts it, so the test needs root; call
// enterPrivateNetNamespace first so the fixed port cannot collide.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace testsupport {

class PrivateCupsd {
 public:
  explicit PrivateCupsd(const TempDir& dir, int port = 8631);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Before start: a program copied into ServerBin/filter or ServerBin/backend
  // under the given name, in place of a system one of that name (owned by
  // root, mode 0755, as cupsd demands; a backend with that mode runs as lp).
  void addFilter(const std::string& name, const std::string& program);
  void addBackend(const std::string& name, const std::string& program);
  // A file of the given bytes under the scheduler's folder ("bin/filter/X"
  // for a filter script), replacing what was there.
  void addFile(const std::string& relative, const std::string& bytes, int mode = 0755);
  // Before start: a variable every filter and backend gets (SetEnv in
  // cups-files.conf, the only place cupsd takes it).
  void setEnv(const std::string& name, const std::string& value);

  // Writes the configuration, starts cupsd and waits until it answers.
  bool start(std::string& error);
  // Ends cupsd by its process id; also done by the destructor.
  void stop();

  // A CUPS client tool (lpadmin, lp, lpstat, ipptool, ...) run against
  // this scheduler.
  ProcessResult run(std::vector<std::string> argv) const;
  // An enabled queue for the device URI with the PPD file.
  bool addQueue(const std::string& queue, const std::string& uri, const std::string& ppd,
                std::string& error) const;
  // An enabled queue whose device is the file out/QUEUE.prn (see output()).
  bool addFileQueue(const std::string& queue, const std::string& ppd, std::string& error) const;
  // Prints the file on the queue and waits until the queue has no job left.
  bool printAndWait(const std::string& queue, const std::string& file, std::string& error) const;
  // Submits a file with "-o" options; the job id, or -1.
  int submit(const std::string& queue, const std::string& file, const std::string& options) const;
  // Submits a file with lp's arguments in front of it ("-t", TITLE, "-o",
  // OPTION, ...); the job id, or -1 (lp's output in *why).
  int submit(const std::string& queue, const std::string& file,
             const std::vector<std::string>& lpArgs, std::string* why = nullptr) const;
  // Waits until the queue has no job left; false after the time-out or when
  // a failed job stopped the queue (the job would wait for ever).
  bool idle(const std::string& queue, double timeoutSeconds = 30.0) const;

  // The queue's PPD as cupsd keeps it (ServerRoot/ppd/QUEUE.ppd).
  std::string queuePpd(const std::string& queue) const;
  // ipptool's verbose get-printer-attributes output for the queue.
  std::string printerAttributes(const std::string& queue) const;
  // What a file queue's device received.
  std::string output(const std::string& queue) const;
  // The scheduler's error log (LogLevel debug: each filter's standard error).
  std::string errorLog() const;
  // Its lines about jobs ("[Job N] ...").
  std::string jobLog() const;
  // "127.0.0.1:PORT", for CUPS_SERVER.
  std::string server() const;
  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

 private:
  void writeConfiguration() const;

  std::string root_;
  int port_;
  std::map<std::string, std::string> env_;
  int pid_ = -1;
};

}  // namespace testsupport
