#include "OleContainer.h"

#include "CoInitialize.h"
#include "ControlHost.h"
#include "OleExceptions.h"
#include "MessageLoop.h"
#include "ToolkitWatch.h"
#include "PropertyValues.h"


const TStartupWork ComForOleContainers{
    [] { return Succeeded(CoInitialize(nullptr)); },
    [] { CoUninitialize(); },
};

namespace {

constexpr std::uint32_t containerSignature = 0x434F4442; // "BDOC"
constexpr std::size_t headerSize = 12;

std::uint32_t HeaderField(std::span<const std::uint8_t> data, std::size_t offset)
{
    return static_cast<std::uint32_t>(LittleEndian(&data[offset], 4));
}

} // namespace

// The container's widget is a plain one, which draws nothing: the object's
// picture is never shown.
TOleContainer::TOleContainer(QWidget* parent) : TWidgetControl(new QWidget(parent))
{
    widget_->setFocusPolicy(Qt::NoFocus);
    InstallSystemWatcher(WatchInToolkitLoop);
}

TOleContainer::~TOleContainer()
{
    DestroyObject();
}

void TOleContainer::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Data") {
        if (value.kind != FormValue::Kind::Binary)
            throw EPropertyError("Invalid property value");
        LoadFromData(value.bytes);
    } else if (!ReadSharedProperty(*widget_, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

void TOleContainer::LoadFromData(std::span<const std::uint8_t> data)
{
    DestroyObject();
    if (data.size() < headerSize || HeaderField(data, 0) != containerSignature)
        throw EOleError("Invalid stream format");
    // The draw aspect at offset 4 says how the object would be drawn; the
    // container never draws it.
    const std::uint32_t size = HeaderField(data, 8);
    if (size > data.size() - headerSize)
        throw EReadError("Stream read error");

    // Built in local variables first: a failure leaves the container empty.
    std::unique_ptr<Storage> storage;
    OleCheck(StgOpenStorageOnMemory(Bytes(data.begin() + headerSize, data.begin() + headerSize + size), storage));
    std::unique_ptr<IOleObject> object;
    OleCheck(OleLoad(*storage, this, object));

    object->SetHostNames(HostTitle(), caption_);
    OleSetContainedObject(*object, true);
    object->Advise(this, &connection_);
    storage_ = std::move(storage);
    object_ = std::move(object);
    widget_->update();
}

void TOleContainer::DoVerb(int verb)
{
    if (!object_)
        throw EOleError("Operation not allowed on an empty OLE container");
    // Hidden, the container has no window of its own to offer: the object gets
    // the window of the control that holds it, and the container's place in it.
    QWidget* holder = widget_->parentWidget() != nullptr ? widget_->parentWidget() : widget_;
    const QRect bounds = widget_->geometry();
    const Rect position{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    OleCheck(object_->DoVerb(verb == ovPrimary ? OLEIVERB_PRIMARY : verb, nullptr, this, 0,
                             static_cast<WindowHandle>(holder->winId()), position));
}

void TOleContainer::Close()
{
    if (!object_)
        throw EOleError("Operation not allowed on an empty OLE container");
    OleCheck(object_->Close(OLECLOSE_SAVEIFDIRTY));
}

void TOleContainer::OnClose(HRESULT reason)
{
    if (Failed(reason))
        RunEventHandler([reason] { OleCheck(reason); });
}

void TOleContainer::DestroyObject()
{
    if (!object_)
        return;
    object_->Unadvise(connection_);
    object_->Close(OLECLOSE_NOSAVE);
    object_.reset();
    storage_.reset();
}
