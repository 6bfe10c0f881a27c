// Recording fakes of the start-up seams (AppPlatform, AutomationServer, LibraryLoader).
// Every call is appended, as one line, to a call log that the three may share, so that a
// test sees the order across them. Single-threaded, like the start-up they stand in for;
// the log must outlive the fakes.
#pragma once

#include "platform/AppPlatform.h"
#include "common/Text.h"
#include "platform/AutomationServer.h"
#include "platform/LibraryLoader.h"

#include <map>
#include <string>
#include <vector>

namespace quorvel {

using CallLog = std::vector<std::string>;

class FakeAppPlatform : public AppPlatform {
  public:
    explicit FakeAppPlatform(CallLog& log) : Log(log) {}

    std::vector<std::u16string> CommandLineArguments() override {
        Log.push_back("CommandLine");
        return Arguments;
    }
    void RegisterForRestart() override { Log.push_back("RegisterForRestart"); }
    bool InitCommonControls() override {
        Log.push_back("InitCommonControls");
        return true;
    }
    bool StartSockets(int major, int minor) override {
        Log.push_back("StartSockets " + std::to_string(major) + "." + std::to_string(minor));
        return SocketsWork;
    }
    void StopSockets() override { Log.push_back("StopSockets"); }
    bool StartOle() override {
        Log.push_back("StartOle");
        return OleWorks;
    }
    void StopOle() override { Log.push_back("StopOle"); }
    std::u16string LoadResourceString(int id) override {
        Log.push_back("LoadString " + std::to_string(id));
        auto it = Strings.find(id);
        return it == Strings.end() ? std::u16string() : it->second;
    }
    void ShowMessage(const std::u16string& text) override {
        Log.push_back("Message " + Narrow(text));
    }
    bool ClaimOnlyInstance() override {
        Log.push_back("ClaimOnlyInstance");
        return !AnotherRunning;
    }
    void ShowRunningInstance() override { Log.push_back("ShowRunningInstance"); }

    std::vector<std::u16string> Arguments;
    std::map<int, std::u16string> Strings;
    bool SocketsWork = true;
    bool OleWorks = true;
    bool AnotherRunning = false; // another Quorvel holds the one-instance claim

  private:
    CallLog& Log;
};

class FakeAutomationServer : public AutomationServer {
  public:
    explicit FakeAutomationServer(CallLog& log) : Log(log) {}

    bool RegisterClassObjects() override {
        Log.push_back("RegisterClassObjects");
        return Works;
    }
    void RevokeClassObjects() override { Log.push_back("RevokeClassObjects"); }
    bool UpdateClassRegistry(bool install) override {
        Log.push_back(install ? "WriteClassEntries" : "RemoveClassEntries");
        return Works;
    }
    bool RegisterTypeLibrary() override {
        Log.push_back("RegisterTypeLibrary");
        return Works;
    }
    bool UnregisterTypeLibrary() override {
        Log.push_back("UnregisterTypeLibrary");
        return Works;
    }

    bool Works = true;

  private:
    CallLog& Log;
};

// A library is present when Library is not null; its entry points are EntryPoints.
class FakeLibraryLoader : public LibraryLoader {
  public:
    explicit FakeLibraryLoader(CallLog& log) : Log(log) {}

    void ExcludeCurrentDirectory() override { Log.push_back("ExcludeCurrentDirectory"); }
    LibraryHandle Load(const std::u16string& fileName) override {
        Log.push_back("Load " + Narrow(fileName));
        return Library;
    }
    void* FindEntryPoint(LibraryHandle library, const char* name) override {
        Log.push_back(std::string("Find ") + name);
        if (library != Library || library == nullptr)
            return nullptr;
        auto it = EntryPoints.find(name);
        return it == EntryPoints.end() ? nullptr : it->second;
    }

    LibraryHandle Library = nullptr;
    std::map<std::string, void*> EntryPoints;

  private:
    CallLog& Log;
};

} // namespace quorvel
