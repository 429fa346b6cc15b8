// The notice of a fault in the game, in the language the game shows. The
// game's own texts have no such sentence, and a game that has just thrown
// may not be able to lay out a caption, so the page holds it for every
// language and shows it in an element of its own.
'use strict';
(function (AH) {
  // In the order of the language chooser (the game's `strloc`, from 1), with
  // the language's tag for the browser's shaping and its direction.
  var NOTICES = [
    ['en', 'Something went wrong. The game goes on; if it misbehaves, reload the page.'],
    ['pt', 'Algo correu mal. O jogo continua; se não funcionar bem, recarregue a página.'],
    ['ru', 'Что-то пошло не так. Игра продолжается; если она работает неправильно, перезагрузите страницу.'],
    ['ro', 'Ceva nu a mers bine. Jocul continuă; dacă nu funcționează corect, reîncarcă pagina.'],
    ['de', 'Etwas ist schiefgelaufen. Das Spiel läuft weiter; wenn es sich seltsam verhält, lade die Seite neu.'],
    ['it', 'Qualcosa è andato storto. Il gioco continua; se non funziona bene, ricarica la pagina.'],
    ['ja', '問題が発生しました。ゲームは続行します。正しく動作しない場合は、ページを再読み込みしてください。'],
    ['fr', 'Une erreur s\u2019est produite. Le jeu continue\u00a0; s\u2019il se comporte mal, rechargez la page.'],
    ['zh', '出了点问题。游戏会继续运行；如果运行异常，请刷新页面。'],
    ['ar', 'حدث خطأ ما. تستمر اللعبة؛ وإذا لم تعمل كما ينبغي، فأعد تحميل الصفحة.'],
    ['id', 'Terjadi kesalahan. Permainan tetap berjalan; jika tidak berfungsi dengan baik, muat ulang halaman.'],
    ['es', 'Algo salió mal. El juego continúa; si no funciona bien, recarga la página.'],
    ['hi', 'कुछ गड़बड़ हो गई। खेल जारी है; अगर यह ठीक से न चले, तो पेज दोबारा लोड करें।'],
    ['nl', 'Er is iets misgegaan. Het spel gaat door; als het zich vreemd gedraagt, laad de pagina dan opnieuw.'],
    ['ko', '문제가 발생했습니다. 게임은 계속됩니다. 제대로 작동하지 않으면 페이지를 새로 고치세요.'],
    ['cs', 'Něco se pokazilo. Hra pokračuje; pokud nefunguje správně, načtěte stránku znovu.'],
    ['pl', 'Coś poszło nie tak. Gra działa dalej; jeśli działa nieprawidłowo, odśwież stronę.'],
    ['sv', 'Något gick fel. Spelet fortsätter; om det beter sig konstigt, ladda om sidan.'],
    ['da', 'Noget gik galt. Spillet fortsætter; hvis det opfører sig mærkeligt, så genindlæs siden.'],
    ['he', 'משהו השתבש. המשחק ממשיך; אם הוא לא פועל כראוי, טען מחדש את הדף.'],
    ['tr', 'Bir şeyler ters gitti. Oyun devam ediyor; düzgün çalışmazsa sayfayı yeniden yükle.'],
    ['vi', 'Đã xảy ra lỗi. Trò chơi vẫn tiếp tục; nếu trò chơi hoạt động không bình thường, hãy tải lại trang.'],
  ];
  var RIGHT_TO_LEFT = { ar: true, he: true };

  // The language the game shows, as it last said: a game that has thrown
  // may not answer any more, and then the one it said before holds.
  var language = 1;
  AH.faultLanguage = function () {
    try {
      var m = /^ok (\d+)$/.exec(Module.ccall('ah_control', 'string', ['string'], ['get @shell.strloc']));
      var n = m ? Number(m[1]) : 0;
      if (n >= 1 && n <= NOTICES.length) language = n;
    } catch (e) { /* the one said before */ }
    return language;
  };

  // The notice element made to say the fault in language n.
  AH.faultNotice = function (notice, n) {
    var entry = NOTICES[(n >= 1 && n <= NOTICES.length ? n : 1) - 1];
    notice.textContent = entry[1];
    notice.lang = entry[0];
    notice.dir = RIGHT_TO_LEFT[entry[0]] ? 'rtl' : 'ltr';
  };
})(AH);
