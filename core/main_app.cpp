// The application object: the start-up from an empty stage to the title and the host, one step
// a frame, and the lifecycle and back key of the whole run.
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/num.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/refusal.h"
#include "platform/runtime.h"

Lang* Main::Loading_lang = nullptr;
Main::Screens Main::screens;

namespace {

// Four opaque bars just outside the stage hide whatever a screen draws past its edges when the
// device screen has another shape.
void draw_letterbox(plat::Container& layer) {
    auto bars = plat::Shape::create();
    bars->add_rect(0, -100, 720, 100, 0x000000);
    bars->add_rect(-100, 0, 100, 1280, 0x000000);
    bars->add_rect(0, 1280, 720, 100, 0x000000);
    bars->add_rect(720, 0, 100, 1280, 0x000000);
    bars->mouse_enabled = false;
    layer.add_child(bars);
}

}  // namespace

Main::Main() {
    lang_ = std::make_unique<Lang>();
    Loading_lang = lang_.get();
    sp_game = plat::Container::create();
    sp_game_2 = plat::Container::create();
    sp_game_3 = plat::Container::create();
    auto& stage = plat::Stage::root();
    stage.add_child(sp_game);
    stage.add_child(sp_game_2);
    stage.add_child(sp_game_3);
    ad_ready_yn = false;
    draw_letterbox(*sp_game_3);
    msg_on = false;
    game_running_yn = false;
    check_time_event_yn = true;
    check_code = 0;

    Data::init_vars();
    Text::set_text();
    Sud::set_sud();
    lang_->set_lang(0);

    activate_sub_ = plat::App::on_activate([this] { handle_activate(); });
    deactivate_sub_ = plat::App::on_deactivate([this] { handle_deactivate(); });
    key_sub_ = plat::App::on_back_key([this] { handle_keys(); });
    end_sub_ = plat::App::on_end([this] { handle_end(); });
    save_sub_ = plat::Frame_clock::subscribe([this] { watch_saves(); });
    poll_sub_ = plat::Frame_clock::subscribe([this] { startup_poll(); });
}

Main::~Main() {
    poll_sub_.reset();
    confirm_sub_.reset();
    time_sub_.reset();
    save_sub_.reset();
    end_sub_.reset();
    // The screens before the language object they may still point at.
    if (time_net_.remove_listener) time_net_.remove_listener();
    time_net_ = {};
    confirm_ = {};
    notice_ = {};
    open_ = {};
    game_run_ = {};
    if (Loading_lang == lang_.get()) Loading_lang = nullptr;
}

void Main::startup_poll() {
    switch (state_) {
    case Start_state::waiting_lang:
        if (lang_->fun_on != 2) return;
        init_vars_2();
        state_ = Start_state::loading_pics;
        load_pic();  // loader 1 starts in the same frame
        if (exit_pending_) open_exit_question();
        return;
    case Start_state::loading_pics:
        if (load_step_ < 7) {
            load_pic();
            return;
        }
        load_data();
        load_pic_end();
        poll_sub_.reset();
        if (state_ == Start_state::title) show_title();
        return;
    default: return;
    }
}

// Each loader does its whole load when it is made; the next one starts on the next frame.
void Main::load_pic() {
    ++load_step_;
    switch (load_step_) {
    case 1: Glorb_pic{}; break;
    case 2: Eq_1_pic{}; break;
    case 3: Eq_2_pic{}; break;
    case 4: Eq_3_pic{}; break;
    case 5: Devil_girl_pic{}; break;
    case 6: Enemy_idle_pic{}; break;
    case 7: Enemy_attack_pic{}; break;
    }
    if (load_step_ == 1) {
        // The new game's form: a save is read only after the pictures.
        const auto& forms = Glorb_pic::pic_arr;
        size_t form = size_t(Glorb::glorb.typee);
        if (form < 1 || form >= forms.size()) form = 1;
        if (form < forms.size() && forms[form]) {
            auto pic = plat::Bitmap::create(forms[form]);
            pic->x = std::floor((Main::s_width - pic->width()) / 2);
            pic->y = 600 - pic->height();
            loading_pic_ = pic;
            sp_game_2->add_child_at(pic, 0);  // under an exit question already open
        }
        loading_text_ = plat::Text_field::create();
        loading_text_->set_format(Text::textfo40_whi);
        loading_text_->set_width(Main::s_width);
        loading_text_->set_auto_size(plat::Text_field::Auto_size::center);
        loading_text_->y = 640;
        loading_text_->mouse_enabled = false;
        sp_game_2->add_child_at(loading_text_, loading_pic_ ? 1 : 0);
    }
    // While loader k (2 to 7) runs the line reads (k - 1) / 6 of the way; none during loader 1.
    if (load_step_ >= 2 && loading_text_) {
        int pct = core::round_half_up(double(load_step_ - 1) / 6 * 100);
        loading_text_->set_text("Loading image..." + std::to_string(pct) + "%");
    }
}

void Main::load_data() {
    auto& slot = Data::savedata_arr[0];
    // A save that could not be read whole is neither played as a new game nor written over
    // (the storage has told the player why): the run stops.
    if (slot && !slot->read_whole()) {
        state_ = Start_state::refused;
        plat::App::exit();
        return;
    }
    if (slot && slot->has("version_num_1")) {
        Data::load_game(0);
        state_ = Start_state::title;
        return;
    }
    // A new game: its purse must pass the anti-tamper check, or the start is refused.
    state_ = Shop::verify_coin_yn() && Shop::verify_gem_yn() ? Start_state::title
                                                              : Start_state::refused;
}

void Main::load_pic_end() {
    set_volumes();
    if (loading_pic_) sp_game_2->remove_child(loading_pic_);
    if (loading_text_) sp_game_2->remove_child(loading_text_);
    loading_pic_.reset();
    loading_text_.reset();
}

void Main::show_title() {
    if (!screens.title) return;
    open_ = screens.title();
    sp_game->add_child(open_.root);
    if (open_.start) open_.start();
    poll_sub_ = plat::Frame_clock::subscribe([this] { title_poll(); });
}

void Main::title_poll() {
    if (open_.fun_on() != 2) return;
    const bool cloud_yn = open_.result() != 0;
    if (screens.host) {
        game_run_ = screens.host(cloud_yn);
        sp_game->add_child(game_run_.root);
        if (game_run_.start) game_run_.start();
    }
    sp_game->remove_child(open_.root);
    open_.clear_vars();
    open_ = {};
    state_ = Start_state::host;
    poll_sub_.reset();
}

void Main::set_volumes() {
    Sud::vocontrol_sound_tran.volume = Sud::level_volume(Sud::vocontrol_sound);
    Sud::vocontrol_music_tran.volume = Sud::level_volume(Sud::vocontrol_music);
}

void Main::handle_activate() {
    plat::App::set_keep_awake(true);
    set_volumes();
    Sud::play_bg_open_yn = true;
    Sud::play_bg(Sud::now_bg);
    if (game_running_yn && !geting_time_yn && check_time_event_yn) get_server_time();
}

void Main::handle_deactivate() {
    Sud::play_bg_open_yn = false;
    Sud::stop_bg();
    Sud::vocontrol_music_tran.volume = 0;
    Sud::vocontrol_sound_tran.volume = 0;
    if (game_running_yn && geting_time_yn) stop_get_server_time();
    plat::App::set_keep_awake(false);
}

// The server time again after a return to the foreground, dimming the middle layer while it
// runs; whatever its outcome, the idle stores are then credited for the time away.
void Main::get_server_time() {
    if (!screens.resume_time) return;
    get_time_type = 2;
    time_net_ = screens.resume_time();
    sp_game_2->add_child(time_net_.root);
    geting_time_yn = true;
    time_sub_ = plat::Frame_clock::subscribe([this] { server_time_poll(); });
}

void Main::server_time_poll() {
    if (time_net_.fun_on() != 2) return;
    geting_time_yn = false;
    time_sub_.reset();
    sp_game_2->remove_child(time_net_.root);
    time_net_.clear_vars();
    time_net_ = {};
    Idle::count_offline_revenue();
}

// Going to the background drops the request: a late answer writes nothing, and no income is
// credited for it.
void Main::stop_get_server_time() {
    geting_time_yn = false;
    if (time_net_.remove_listener) time_net_.remove_listener();
    time_sub_.reset();
    if (time_net_.root) sp_game_2->remove_child(time_net_.root);
    if (time_net_.clear_vars) time_net_.clear_vars();
    time_net_ = {};
}

// The back key asks before it exits, in every state of the run. Keys stay off while the
// question is open, so a second press opens no second one.
void Main::handle_keys() {
    if (!screens.confirm) return;
    plat::App::set_keys_enabled(false);
    // Until the first language file is in, every text is empty: ask once it has loaded.
    if (state_ == Start_state::waiting_lang) {
        exit_pending_ = true;
        return;
    }
    open_exit_question();
}

void Main::open_exit_question() {
    exit_pending_ = false;
    confirm_ = screens.confirm(Lang::text_exit_yn);
    sp_game_2->add_child(confirm_.root);
    if (confirm_.start) confirm_.start();
    confirm_sub_ = plat::Frame_clock::subscribe([this] { confirm_active(); });
}

void Main::confirm_active() {
    if (confirm_.fun_on() != 2) return;
    confirm_sub_.reset();
    if (confirm_.result() == 1) {
        Sud::stop_bg();
        plat::App::exit();
        return;
    }
    Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    sp_game_2->remove_child(confirm_.root);
    confirm_.clear_vars();
    confirm_ = {};
    plat::App::set_keys_enabled(true);
}

// A write of the save that failed is told once, over everything, until a write has stored and a
// later one fails again. Until the first language file is in there are no words to tell it with.
void Main::watch_saves() {
    if (notice_.root && notice_.fun_on() == 2) {
        sp_game_2->remove_child(notice_.root);
        notice_.clear_vars();
        notice_ = {};
    }
    if (Data::save_fail_runs == told_save_fail_runs_ || Lang::text_save_fail.empty()) return;
    told_save_fail_runs_ = Data::save_fail_runs;
    if (!Data::save_fail_yn || notice_.root || !screens.notice) return;
    notice_ = screens.notice(Lang::text_save_fail);
    sp_game_2->add_child(notice_.root);
    if (notice_.start) notice_.start();
}

// Whichever way the run ends, what is still pending is written; what cannot be is told before
// the game closes.
void Main::handle_end() {
    Data::save_game_flush(Data::now_data);
    if (!Data::save_fail_yn) return;
    // Before the first language file is in nothing has been written, but say it all the same.
    plat::tell_at_exit(Lang::text_save_lost.empty() ? "the last changes could not be saved"
                                                    : Lang::text_save_lost);
}
