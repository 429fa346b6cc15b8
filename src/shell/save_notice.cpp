/*
 * Shows a short message, in the player's language, that progress could not be saved or read. The
 * constructor adds one hidden clip to the parent, and show() fills in the text, raises the clip
 * and starts a timer that hides it again. The kind last shown is remembered, so the text can be
 * redone when the language changes. If the clip could not be created, every call does nothing and
 * showing() is false.
 */
#include "shell/save_notice.hpp"

#include <array>

#include "shell/languages.hpp"
#include "stage/runtime.hpp"

namespace shell {

std::string_view noticeText(SaveNotice::Kind kind, int languageIndex) {
  // In the order of the language chooser.
  static constexpr std::array<std::string_view, kLanguageCount> kNotSaved = {
      "Your progress could not be saved.",
      "Não foi possível guardar o seu progresso.",
      "Не удалось сохранить прогресс.",
      "Progresul nu a putut fi salvat.",
      "Dein Fortschritt konnte nicht gespeichert werden.",
      "Impossibile salvare i progressi.",
      "進行状況を保存できませんでした。",
      "Impossible d'enregistrer votre progression.",
      "无法保存游戏进度。",
      "تعذّر حفظ تقدّمك.",
      "Kemajuan Anda tidak dapat disimpan.",
      "No se pudo guardar tu progreso.",
      "आपकी प्रगति सहेजी नहीं जा सकी।",
      "Je voortgang kon niet worden opgeslagen.",
      "진행 상황을 저장하지 못했습니다.",
      "Postup se nepodařilo uložit.",
      "Nie udało się zapisać postępów.",
      "Dina framsteg kunde inte sparas.",
      "Dine fremskridt kunne ikke gemmes.",
      "לא ניתן היה לשמור את ההתקדמות שלך.",
      "İlerlemen kaydedilemedi.",
      "Không thể lưu tiến trình của bạn.",
  };
  static constexpr std::array<std::string_view, kLanguageCount> kNotRead = {
      "Your saved progress could not be read.",
      "Não foi possível ler o progresso guardado.",
      "Не удалось прочитать сохранённый прогресс.",
      "Progresul salvat nu a putut fi citit.",
      "Dein gespeicherter Fortschritt konnte nicht gelesen werden.",
      "Impossibile leggere i progressi salvati.",
      "保存された進行状況を読み込めませんでした。",
      "Impossible de lire votre progression enregistrée.",
      "无法读取已保存的游戏进度。",
      "تعذّرت قراءة تقدّمك المحفوظ.",
      "Kemajuan tersimpan Anda tidak dapat dibaca.",
      "No se pudo leer tu progreso guardado.",
      "आपकी सहेजी गई प्रगति पढ़ी नहीं जा सकी।",
      "Je opgeslagen voortgang kon niet worden gelezen.",
      "저장된 진행 상황을 읽지 못했습니다.",
      "Uložený postup se nepodařilo načíst.",
      "Nie udało się wczytać zapisanych postępów.",
      "Dina sparade framsteg kunde inte läsas.",
      "Dine gemte fremskridt kunne ikke læses.",
      "לא ניתן היה לקרוא את ההתקדמות השמורה שלך.",
      "Kayıtlı ilerlemen okunamadı.",
      "Không thể đọc tiến trình đã lưu của bạn.",
  };
  // Languages count from 1 and the tables from 0, so index 5 reads entry 4, the German text. An
  // index outside the tables falls back to English.
  if (languageIndex < 1 || languageIndex > kLanguageCount) languageIndex = 1;
  const auto& texts = kind == SaveNotice::Kind::NotRead ? kNotRead : kNotSaved;
  return texts[static_cast<std::size_t>(languageIndex - 1)];
}

SaveNotice::SaveNotice(stage::Runtime& rt, stage::Clip& parent) : rt_(rt), clip_(rt.create("shell_save_notice")) {
  if (!clip_) return;
  clip_->setName("saveNotice");
  // Top centre, clear of the language chooser in the corner.
  clip_->setPosition(rt.format().width / 2, 48);
  clip_->setScale(0.85);
  // The notice lies over the screen's own buttons, so it and its children take no presses.
  clip_->setMouseEnabled(false);
  clip_->setMouseChildren(false);
  clip_->hide();
  parent.addChild(clip_);
}

void SaveNotice::show(Kind kind, int languageIndex) {
  if (!clip_) return;
  // Stored first because setLanguage picks the text by kind_; the other way round the notice would
  // show the previous kind's message.
  kind_ = kind;
  setLanguage(languageIndex);
  // Whatever the screens added since, the notice goes back on top.
  if (auto* parent = clip_->parent()) {
    auto keep = clip_;
    parent->removeChild(keep);
    parent->addChild(keep);
  }
  clip_->show();
  // Without this, a notice shown again while still visible would be hidden early by the timer of
  // the first showing.
  rt_.clock().cancel(hideTimer_);
  // The timer holds the clip weakly and does not capture this, so it neither keeps the clip alive
  // nor touches a SaveNotice that is already gone.
  hideTimer_ = rt_.clock().setTimeout(kShownMs, [weak = std::weak_ptr<stage::Clip>(clip_)] {
    if (auto clip = weak.lock()) clip->hide();
  });
}

void SaveNotice::hide() {
  if (!clip_) return;
  rt_.clock().cancel(hideTimer_);
  clip_->hide();
}

// Changes only the text, not visibility or the timer, so click_fun can call it at any time and a
// notice on screen switches language in place.
void SaveNotice::setLanguage(int languageIndex) {
  if (!clip_) return;
  if (auto txt = clip_->find("txt")) txt->setText(std::string(noticeText(kind_, languageIndex)));
}

bool SaveNotice::showing() const { return clip_ && clip_->visible(); }

}  // namespace shell
