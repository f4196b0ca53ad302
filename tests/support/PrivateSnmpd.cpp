// snmpd and its client tools kept off the host's configuration: -C reads
// only our file, SNMPCONFPATH and MIBDIRS point at empty folders (no
// snmp.conf, no MIBs, so every OID and number prints as such), and the
// persistent folder is ours.
#include "support/PrivateSnmpd.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <utility>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// The text a value of net-snmp's print form stands for; false for a type
// the device query does not read.
bool valueText(const std::string& printed, std::string& value) {
  auto after = [&](const std::string& type, std::string& rest) {
    if (printed.compare(0, type.size(), type) != 0) return false;
    rest = printed.substr(type.size());
    return true;
  };
  std::string rest;
  if (after("INTEGER: ", rest) || after("Counter32: ", rest) || after("OID: ", rest)) {
    value = rest;
    return true;
  }
  if (after("STRING: ", rest)) {
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return false;
    value = rest.substr(1, rest.size() - 2);
    return true;
  }
  if (after("Hex-STRING: ", rest)) {
    std::istringstream in(rest);
    value.clear();
    for (std::string byte; in >> byte;) {
      char c = static_cast<char>(std::strtol(byte.c_str(), nullptr, 16));
      if (c == '\0') break;
      value += c;
    }
    return true;
  }
  if (printed == "\"\"") {  // an empty string prints without its type
    value.clear();
    return true;
  }
  return false;
}

}  // namespace

PrivateSnmpd::PrivateSnmpd(const TempDir& dir, std::string address, std::string community,
                           std::string objects)
    : root_(dir.path() + "/snmpd"),
      address_(std::move(address)),
      community_(std::move(community)),
      objects_(std::move(objects)) {
  for (const char* sub : {"persist", "client", "mibs"}) fs::create_directories(root_ + "/" + sub);
}

PrivateSnmpd::~PrivateSnmpd() {
  stop();
}

std::map<std::string, std::string> PrivateSnmpd::env() const {
  return {{"PATH", "/usr/sbin:/usr/bin:/bin"},
          {"SNMP_PERSISTENT_DIR", root_ + "/persist"},
          {"SNMPCONFPATH", root_ + "/client"},
          {"MIBDIRS", root_ + "/mibs"},
          {"MIBS", ""}};
}

bool PrivateSnmpd::start(std::string& error) {
  const std::string conf = root_ + "/snmpd.conf";
  writeFile(conf,
            "agentaddress udp:" + address_ + ":161\nrocommunity " + community_ + " 127.0.0.0/8\n" +
                objects_,
            0600);
  ProcessSpec spec;
  spec.argv = {"/usr/sbin/snmpd", "-f", "-Lo", "-C", "-c", conf, "-I", "-hrh_storage,hr_storage"};
  spec.env = env();
  // Each start has a log of its own, so the wait below sees this run's.
  std::remove((root_ + "/snmpd.log").c_str());
  pid_ = startBackground(spec, root_ + "/snmpd.log");
  if (pid_ < 0) {
    error = "snmpd did not start";
    return false;
  }
  // snmpd logs its version once it listens; a request before that would
  // cost the client's whole time-out.
  for (int tries = 0; tries < 200 && log().find("NET-SNMP version") == std::string::npos; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (int tries = 0; tries < 50; ++tries) {
    if (!get(".1.3.6.1.2.1.1.3.0").empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error = "snmpd does not answer: " + log();
  return false;
}

void PrivateSnmpd::stop() {
  if (pid_ > 0) stopBackground(pid_);
  pid_ = -1;
}

ProcessResult PrivateSnmpd::client(const std::string& tool, std::vector<std::string> args) const {
  ProcessSpec spec;
  spec.argv = {"/usr/bin/" + tool, "-v2c", "-c", community_, "-t", "1", "-r", "1"};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  spec.env = env();
  spec.timeoutSeconds = 20;
  return runProcess(spec);
}

std::string PrivateSnmpd::get(const std::string& oid) const {
  ProcessResult r = client("snmpget", {"-On", "-Oqv", address_, oid});
  if (r.exitCode != 0) return std::string();
  std::string out = r.out;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

bool PrivateSnmpd::walk(const std::string& oid, std::string& rows, std::string& error) const {
  ProcessResult r = client("snmpwalk", {"-On", address_, oid});
  if (r.exitCode != 0) {
    error = "snmpwalk failed: " + r.err;
    return false;
  }
  // A long Hex-STRING goes on over further lines.
  std::vector<std::string> objects;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '.')
      objects.push_back(line);
    else if (!objects.empty())
      objects.back() += " " + line;
  }
  rows.clear();
  for (std::string object : objects) {
    while (!object.empty() && object.back() == ' ') object.pop_back();
    size_t equals = object.find(" = ");
    std::string value;
    if (equals == std::string::npos || !valueText(object.substr(equals + 3), value)) {
      error = "not a value the device query reads: " + object;
      return false;
    }
    rows += object.substr(0, equals) + "=" + value + "\n";
  }
  return true;
}

std::string PrivateSnmpd::log() const {
  std::string path = root_ + "/snmpd.log";
  return fileExists(path) ? readFile(path) : std::string();
}

}  // namespace testsupport
