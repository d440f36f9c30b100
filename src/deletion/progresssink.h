#pragma once

#include <QString>

// The lines of text that a run writes on its progress display.
enum class ProgressLine {
    TotalBytes,     // "Total Bytes to Erase: ..."
    TotalEntries,   // "Total Files to Erase: ..."
    ErasingData,    // "Erasing Data in: ..." and the path
    BytesProcessed, // "Bytes Erased: ..." (an analysing banner until the first update)
    FilesErased,    // "Files Erased: ..."
};

enum class RetryAnswer { Yes, No, Cancel };

// Where a deletion run reports: the progress window, a command-line front end
// or a test's recorder. The engine writes its texts here and reads back only
// whether Cancel is still offered; it never draws or prints anything itself.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void setCaption(const QString& caption) = 0;
    // A changed text is shown at once, not at the next idle moment.
    virtual void setLineText(ProgressLine line, const QString& text) = 0;
    virtual void setLineVisible(ProgressLine line, bool visible) = 0;
    // The percentage text ("42% Complete ") and the filled part of the bar, as a
    // fraction of its track.
    virtual void setCompletion(const QString& text, double fraction) = 0;
    // The animation's next frame (the burning barrel shown or hidden).
    virtual void toggleBlink() = 0;

    // Cancel is offered until the user cancels or the completion step begins; a
    // run treats a withdrawn Cancel as a request to stop.
    virtual bool cancelOffered() const = 0;
    virtual void withdrawCancel() = 0;

    // Asks whether to try a file again (Yes, No, Cancel), modally.
    virtual RetryAnswer askRetry(const QString& text, const QString& title) = 0;

    // Lets the event loop run once, so the display repaints and Cancel can be pressed.
    virtual void processEvents() = 0;
};
