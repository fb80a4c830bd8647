#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QSettings>
#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "Fakes.h"
#include "OpenFileChooser.h"
#include "decompile/UserDialogs.h"
#include "script/ScriptLauncher.h"
#include "settings/SettingsStore.h"

// Passes everything to another store and counts the writes.
class CountingStore : public SettingsStore {
  public:
    explicit CountingStore(SettingsStore& inner) : inner_(inner) {}
    std::string read(const std::string& application, const std::string& section,
                     const std::string& key) override {
        return inner_.read(application, section, key);
    }
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& text) override {
        ++writes;
        return inner_.write(application, section, key, text);
    }
    std::string location(const std::string& application) const override {
        return inner_.location(application);
    }
    int writes = 0;

  private:
    SettingsStore& inner_;
};

// The person at the screen answering the open-file chooser: each ask takes the
// next answer (a path, or nothing for Cancel). Installed for its lifetime.
class ScriptedPrompt : public OpenFilePrompt {
  public:
    ScriptedPrompt() { OpenFileChooser::setPrompt(this); }
    ~ScriptedPrompt() override { OpenFileChooser::setPrompt(nullptr); }
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    std::optional<std::string> askOpenFile(Form*, const OpenFileRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<OpenFileRequest> requests;
};

// A name no other test stores settings under.
inline std::string uniqueApplicationName() {
    static int counter = 0;
    return "gui-test-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
           std::to_string(++counter);
}

// The settings file of an application, as text.
inline QString settingsFileText(const std::string& application) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(application));
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Destroys the forms that unloading handed to the event loop.
inline void deleteUnloadedForms() {
    Application::processEvents();
}
