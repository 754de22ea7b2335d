#include "StoredBlocks.h"

#include "Exceptions.h"
#include "FormParser.h"
#include "FormPrinter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<QTemporaryDir> scratch;

} // namespace

StoredBlocks::StoredBlocks(const std::string& path, const std::string& property, std::vector<ControlClass> classes)
    : classes_(std::move(classes)), scratchFile_(ScratchPath("StoredBlocks.form"))
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    tree_ = ParseFormDescription(text);
    Collect(tree_, property);
    if (blocks_.empty())
        throw EReadError(path + " stores no " + property);
}

void StoredBlocks::Collect(FormObject& object, const std::string& property)
{
    for (FormProperty& stored : object.properties)
        if (stored.name == property && stored.value.kind == FormValue::Kind::Binary)
            blocks_.push_back({&object, &stored.value});
    for (FormObject& child : object.children)
        Collect(child, property);
}

std::unique_ptr<TComponent> StoredBlocks::ReadWith(std::size_t index, std::span<const std::uint8_t> bytes,
                                                   QWidget& parent) const
{
    const Block& block = blocks_.at(index);
    const auto controlClass = std::find_if(classes_.begin(), classes_.end(),
                                           [&](const ControlClass& c) { return c.name == block.object->className; });
    if (controlClass == classes_.end())
        throw EReadError("no control class " + block.object->className);
    std::unique_ptr<TComponent> control(controlClass->create(&parent));
    try {
        for (const FormProperty& property : block.object->properties) {
            if (property.name.starts_with("On") || property.name == "TabOrder")
                continue;
            if (&property.value != block.value) {
                control->ReadProperty(property.name, property.value);
                continue;
            }
            FormValue value = property.value;
            value.bytes.assign(bytes.begin(), bytes.end());
            control->ReadProperty(property.name, value);
        }
    } catch (...) {
        // As a form lets its controls go when its reading fails.
        control->FormDestroying();
        throw;
    }
    return control;
}

std::string StoredBlocks::WriteAsStored() const
{
    const std::string text = PrintFormTree(tree_);
    std::ofstream(scratchFile_, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
    return scratchFile_;
}

FormClass StoredBlocks::Bindings(const std::string& path) const
{
    FormClass formClass{tree_.className, path, {}, {}};
    std::vector<const FormObject*> pending{&tree_};
    while (!pending.empty()) {
        const FormObject& object = *pending.back();
        pending.pop_back();
        if (&object != &tree_) {
            const auto controlClass = std::find_if(classes_.begin(), classes_.end(),
                                                   [&](const ControlClass& c) { return c.name == object.className; });
            if (controlClass != classes_.end())
                formClass.fields.push_back({object.name, *controlClass, [](TForm&, TComponent*) { return true; }});
        }
        for (const FormProperty& property : object.properties)
            if (property.name.starts_with("On") && property.value.kind == FormValue::Kind::Identifier)
                formClass.methods.push_back({property.value.text, [](TForm&, TObject*) {}});
        for (const FormObject& child : object.children)
            pending.push_back(&child);
    }
    return formClass;
}

void StartOffscreenToolkit(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    // A target may write a file for every input (form_reader does): in memory,
    // where the system keeps such a folder, not on a disk, where a write costs
    // more than the reading it feeds and waits behind every other on a busy
    // machine (form_reader: 370 to 4,500 executions a second on the disk, by the
    // machine's load, 12,000 in memory).
    const QString memory = "/dev/shm";
    scratch = QDir(memory).exists() ? std::make_unique<QTemporaryDir>(memory + "/fuzz-XXXXXX")
                                    : std::make_unique<QTemporaryDir>();
    setenv("XDG_RUNTIME_DIR", scratch->path().toLocal8Bit().constData(), 1);
}

std::string ScratchPath(const std::string& name)
{
    return scratch->filePath(QString::fromStdString(name)).toStdString();
}
