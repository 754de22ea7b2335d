#pragma once
// A program's real form description with one of its binary blocks (a container's
// Data, an image's Picture.Data) replaced by other bytes, for the fuzz targets
// that give the programs hostile stored data.
//
//     StoredBlocks blocks(MUSICPLAY_FORM, "Data",     parsed once, with the
//                         {ClassOf<TButton>(), ...}); control classes it names
//     blocks.Count()                                  3: one per container
//     blocks.ObjectName(1)                            "OleCanyon"
//     TStoredForm form(blocks, blocks.WriteAsStored())  the form as it is stored
//     blocks.ReadWith(1, bytes, parent)               block 1's object read alone
//
// Reading the whole form costs a fuzz target most of its time; ReadWith reads
// only the object whose block it replaces, into a control made afresh beside
// the one of the form read once, as the form reader reads it.

#include "Form.h"
#include "FormTree.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class StoredBlocks {
public:
    // Reads the description at path and finds every property of that name;
    // classes are the control classes that the description names.
    StoredBlocks(const std::string& path, const std::string& property, std::vector<ControlClass> classes);
    StoredBlocks(const StoredBlocks&) = delete; // the blocks point into the tree
    StoredBlocks& operator=(const StoredBlocks&) = delete;

    std::size_t Count() const { return blocks_.size(); }
    const std::string& ObjectName(std::size_t index) const { return blocks_.at(index).object->name; }

    // Writes the description as it is stored into a scratch file and returns its path.
    std::string WriteAsStored() const;

    // Makes a control of block index's object's class on parent and reads the
    // object's properties into it, one by one as the form reader does (its
    // events and tab order, which are the form's business, left out), the block
    // holding bytes. Throws what the control throws (EReadError, Exception).
    std::unique_ptr<TComponent> ReadWith(std::size_t index, std::span<const std::uint8_t> bytes,
                                         QWidget& parent) const;

    // The form class of the description: its class name, a field for every
    // control it names, of the control's class, and a handler, doing nothing, for
    // every event.
    FormClass Bindings(const std::string& path) const;

private:
    struct Block {
        const FormObject* object;
        FormValue* value;
    };
    void Collect(FormObject& object, const std::string& property);

    FormObject tree_;
    std::vector<ControlClass> classes_;
    std::vector<Block> blocks_;
    std::string scratchFile_;
};

// A form read from the description written by StoredBlocks, without the program's
// own form class. Its controls are found by name (findChild).
class TStoredForm : public TForm {
public:
    TStoredForm(const StoredBlocks& blocks, const std::string& path) { ReadDescription(blocks.Bindings(path)); }
};

// The toolkit on its offscreen platform, with a private runtime folder, for the
// lifetime of the fuzz target.
void StartOffscreenToolkit(int* argc, char*** argv);

// A file path inside the private folder.
std::string ScratchPath(const std::string& name);
