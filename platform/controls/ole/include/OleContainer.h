#pragma once
// TOleContainer: a control that holds one OLE object, here a link to a media file.
// Stored properties: the shared ones (Control.h), Caption (the container's name
// for the object), Data (the stored object).
//
// Data is the container data: a 12-byte header, then a compound file holding the
// object (OleLoad.h):
//
//     42 44 4F 43   "BDOC"
//     01 00 00 00   draw aspect 1 (the object's content)
//     00 4E 00 00   0x4E00 = 19968 bytes of compound file follow
//
// Loading keeps the compound file in memory for the life of the object and
// touches nothing outside it. The object is discarded (closed without saving and
// released, with its storage) when the container is destroyed, or earlier when
// the form that holds it is destroyed: the form discards its containers' objects
// first, in the reverse order of their loading.
//
// The container draws nothing, never takes the focus and never activates its
// object inside the form: the programs keep their containers invisible.
//
// An object that closes by itself with a failure (a piece that stopped because
// the sound device failed) is reported as an error of an event handler is: the
// default error report shows its EOleSysError. The news reaches the main thread
// through the toolkit's message loop, which containers make the one that OLE's
// objects use (MessageLoop.h).

#include "Bytes.h"
#include "Control.h"
#include "ControlHost.h"
#include "OleLoad.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// What a program that holds OLE containers gives its application object to do
// at start-up: initialise COM on the main thread, from the application's
// Initialize to its very end, after the program's own OleUninitialize.
//
//     Application->Initialize(argc, argv, ComForOleContainers);
extern const TStartupWork ComForOleContainers;

class TOleContainer : public TWidgetControl<QWidget>, private IOleClientSite, private IAdviseSink {
public:
    // The container's number for the object's primary verb, which it passes on as
    // verb 0.
    static constexpr int ovPrimary = -65536;

    explicit TOleContainer(QWidget* parent);
    ~TOleContainer() override;

    static constexpr const char* kClassName = "TOleContainer";
    void ReadProperty(const std::string& name, const FormValue& value) override;
    void FormDestroying() override { DestroyObject(); }

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

    // Replaces the object by the one stored in data. Throws EOleError "Invalid
    // stream format" for data without the "BDOC" signature, EReadError when the
    // data is shorter than its header says, and EOleSysError for a failure code
    // of opening or loading; the container then holds no object.
    void LoadFromData(std::span<const std::uint8_t> data);

    bool HasObject() const { return object_ != nullptr; }

    // Carries out a verb (ovPrimary: the primary verb) with the window that holds
    // the container as parent and the container's bounds in it as position.
    // Throws EOleError without an object, EOleSysError for a failure code.
    void DoVerb(int verb);

    // Closes the object, saving it into the container's storage if it changed.
    // Throws EOleError without an object, EOleSysError for a failure code.
    void Close();

    // Ends the subscriptions, closes the object without saving (whatever the
    // result) and releases it and its storage. Nothing happens without an object.
    void DestroyObject();

private:
    void OnViewChange() override { widget_->update(); }
    void OnDataChange() override {}
    void OnClose(HRESULT reason) override;

    std::string caption_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<IOleObject> object_; // released before storage_
    std::uint32_t connection_ = 0;
};
