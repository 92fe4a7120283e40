#pragma once

#include "platform/browser/FileStore.h"
#include "platform/browser/Page.h"

namespace orvex {

// The page as its scripts (web/orvex-page.js, orvex-sound.js and
// orvex-files.js) offer it to the program.
class ScriptPage final : public Page {
  public:
    ScriptPage();

    void show(const PagePicture& picture) override;
    std::optional<PageKey> takeKey() override;
    void waitForKey() override;
    void sleepUntil(double time) override;
    double now() override;
    TimeOfDay timeOfDay() override;
    void startTone(double frequency, double startTime, double duration) override;
    void silenceTones() override;
    void printSheet(std::string_view bytes, std::string_view characterName) override;
    void logFailure(std::string_view reason) override;

    // Whether answers not yet saved are being typed: the page asks before it is left then.
    void unsavedWork(bool unsaved);
    // The program has ended; `failure` says why when it could not start.
    void programEnded(const std::string& failure);
};

// The files the page's script keeps in the browser's storage.
class ScriptFileStore final : public FileStore {
  public:
    std::vector<std::string> names() override;
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view bytes) override;
    void erase(const std::string& name) override;
    bool eraseVersion(const std::string& name, std::string_view bytes) override;
};

} // namespace orvex
