#pragma once
// The update notes: after an app update, every note of a version newer than the one that last
// wrote the save, oldest first, read from the packaged notes file of the current language.
// Each show_message pushes one layer; a layer waits (cover and board) until the file has been
// read, then shows its listing and its X. The host's pump shows and removes the popup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "platform/xml_reader.h"
#include "ui/drag_panel.h"
#include "ui/popup.h"

class Message_update : public ui::Popup {
public:
    static std::shared_ptr<Message_update> create() { return std::make_shared<Message_update>(); }

    // Pushes a layer listing the notes newer than version code v; the first plays hint_sound.
    void show_message(int64_t v);
    // Closes the top layer (its X); ok_sound.
    void dis_message();

    int32_t msg_num = 0;      // layers on the popup
    int32_t msg_num_end = 0;  // layers already filled

    // The notes file of a language: entry 1 Traditional Chinese, entry 2 English; any other
    // language reads the English file.
    static const char* const update_file_arr[3];
    static const char* file_of(int which_lang);

    // Version code of a note element: num x 10000 + num_2 x 100 + num_3, a part that is absent
    // or not a number counting 0.
    static int64_t code_of(const plat::Xml_element& version);
    // The listing of every note newer than v, oldest first: a leading space, then per version a
    // heading "num.num_2.num_3:" and its notes numbered "1、", each line ended by "\n\r" and the
    // versions parted by one more. Empty without a document or without newer notes.
    static std::string listing(const plat::Xml_element* doc, int64_t v);

    struct Layer {
        int64_t version = 0;
        plat::Container_ptr box;  // cover, board, then the text area and the X once filled
        std::shared_ptr<plat::Bitmap> board;
        std::shared_ptr<ui::Drag_panel> panel;
        std::shared_ptr<plat::Text_field> text;
        std::shared_ptr<plat::Bitmap> close_x;
        std::vector<plat::Subscription> subs;
    };
    // Bottom layer first.
    const std::vector<Layer>& layers() const { return layers_; }
    bool load_end() const { return load_end_; }

private:
    void check_load();
    void fill(Layer& l);

    std::vector<Layer> layers_;
    std::optional<plat::Xml_element> doc_;
    bool load_end_ = false;
    int load_no_ = 0;  // a read answered after a newer one has started is dropped
    plat::Subscription check_;
};
