// The page's functions the web host calls (platform/web/plumora_page.js). Strings the
// page hands back are malloc'd; the caller frees them.
#pragma once

extern "C" {

char* plumora_query();
void plumora_console_line(const char* line);
void plumora_canvas_origin(double* x, double* y);

void plumora_show_exit_dialog();
void plumora_hide_exit_dialog();
void plumora_show_goodbye();
void plumora_open_link(const char* url);

char* plumora_storage_get(const char* key);  // null: no such key, or no storage
int plumora_storage_set(const char* key, const char* value);

int plumora_audio_init();
void plumora_audio_load(const char* path, const unsigned char* data, int size);
void plumora_audio_play_effect(unsigned id, const char* path, int loop);
void plumora_audio_stop_effect(unsigned id);
void plumora_audio_pause_effect(unsigned id);
void plumora_audio_resume_effect(unsigned id);
int plumora_audio_effect_active(unsigned id);
void plumora_audio_play_music(const char* path, int loop);
void plumora_audio_stop_music();
void plumora_audio_music_volume(float volume);
void plumora_audio_pause_music();
void plumora_audio_resume_music();

}
