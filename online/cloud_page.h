#pragma once
// What the two cloud pages share: the board of lines and buttons on the lower board, in a
// drag-scroll panel, and the flows of its buttons. Each flow is a chain of keyboard entries
// (password entries masked) and cloud requests, one at a time over the page; a cancelled
// keyboard or a failed step ends it with nothing sent or changed. Every password typed for a
// flow is wiped when the flow ends, and when the page goes.
//
// The settings page (Game_setting_cloud_mc) and the title's page (Game_setting_cloud_open_mc)
// add what only they have through the hooks below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/cloud_conect_mc.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/drag_panel.h"
#include "ui/input_keyboard_mc.h"
#include "ui/lower_board_page.h"
#include "ui/text_mc.h"

class Cloud_page : public ui::Lower_board_page {
public:
    ~Cloud_page() override;

    int32_t net_job = 0;  // the job of the flow under way
    std::string temp_email;
    std::string temp_password;
    std::string temp_password_2;
    std::string old_password;

    // The board, rebuilt whole by build_board().
    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> intro_text, cloud_text, gmt_text, email_text;
    std::shared_ptr<Btn_mc> btn_register, btn_login, btn_change_email, btn_change_password,
        btn_upload, btn_download;
    std::shared_ptr<Text_mc> upload_time_text, download_time_text, clock_text, player_text;
    std::shared_ptr<Btn_image_mc> btn_switch;
    std::shared_ptr<Text_mc> switch_text;

    static constexpr int32_t email_limit = 50;
    static constexpr int32_t password_limit = 12;

    // A date of the clock in seconds, from its UTC fields: "2026/1/1   0:01".
    static std::string date_text(double sec);
    // The text of a time line for a stored cloud time, or nothing when the line keeps its text.
    static std::optional<std::string> time_line(double t);

protected:
    struct Traits {
        bool title = false;  // the title's page: no switch, no clock, the stored slot
    };
    // The derived page builds the board (build_board) once it is made.
    explicit Cloud_page(const Traits& t);

    void build_board();
    void draw_email();
    void draw_times();

    // Ends the flow under way: its passwords wiped, the page idle.
    void end_flow();
    // A keyboard entry; then() gets the typed text after OK, a cancel ends the flow.
    void ask(const std::string& prompt, int32_t limit, bool masked, std::function<void(const std::string&)> then);
    // A cloud request over the page; then() reads it once it has ended.
    void request(int32_t job, const std::string& email, const std::string& password,
                 const std::string& old, bool popups, std::function<void(Cloud_conect_mc&)> then);
    static void say(const std::string& text);

    // The settings page: after a download request, and the autosave switch.
    virtual void download_done(Cloud_conect_mc& c) = 0;
    virtual void on_switch() {}
    // Taps on the board's controls: the settings page ignores the release that ends a drag.
    virtual bool drag_blocks() const = 0;

private:
    void add_buttons();
    template <class F>
    void on_control(const std::shared_ptr<plat::Node>& n, F fn);
    bool need_account();
    // The account's password asked for and tested by test_job; then() once the server took it.
    void tested_password(int32_t test_job, std::function<void()> then);
    // A new password typed twice into temp_password; the autosave's placeholder or a mismatch
    // is told and ends the flow.
    void new_password(std::function<void()> then);
    void register_flow();
    void login_flow();
    void change_email_flow();
    void change_password_flow();
    void upload_flow();
    void download_flow();

    Traits traits_;
};
