; The setup program's own texts, in the program's five languages.

LangString StartMenuShortcut ${LANG_ENGLISH} "Start menu shortcut"
LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString CloseRunningCopy ${LANG_ENGLISH} "Wavenest is running and must be closed first. Close it now and continue?"
LangString RunningCopyStays ${LANG_ENGLISH} "Wavenest could not be closed. Close it yourself, then try again."
LangString RemoveSettings ${LANG_ENGLISH} "Also remove your Wavenest settings (the saved hotspot and its password)?"

LangString StartMenuShortcut ${LANG_ROMANIAN} "Scurtătură în meniul Start"
LangString DesktopShortcut ${LANG_ROMANIAN} "Scurtătură pe desktop"
LangString CloseRunningCopy ${LANG_ROMANIAN} "Wavenest rulează și trebuie închis mai întâi. Îl închideți acum și continuați?"
LangString RunningCopyStays ${LANG_ROMANIAN} "Wavenest nu a putut fi închis. Închideți-l dumneavoastră, apoi încercați din nou."
LangString RemoveSettings ${LANG_ROMANIAN} "Ștergeți și setările Wavenest (hotspotul salvat și parola lui)?"

LangString StartMenuShortcut ${LANG_FRENCH} "Raccourci dans le menu Démarrer"
LangString DesktopShortcut ${LANG_FRENCH} "Raccourci sur le Bureau"
LangString CloseRunningCopy ${LANG_FRENCH} "Wavenest est en cours d'exécution et doit d'abord être fermé. Le fermer maintenant et continuer ?"
LangString RunningCopyStays ${LANG_FRENCH} "Wavenest n'a pas pu être fermé. Fermez-le vous-même, puis réessayez."
LangString RemoveSettings ${LANG_FRENCH} "Supprimer aussi vos paramètres Wavenest (le point d'accès enregistré et son mot de passe) ?"

LangString StartMenuShortcut ${LANG_POLISH} "Skrót w menu Start"
LangString DesktopShortcut ${LANG_POLISH} "Skrót na pulpicie"
LangString CloseRunningCopy ${LANG_POLISH} "Wavenest jest uruchomiony i trzeba go najpierw zamknąć. Zamknąć go teraz i kontynuować?"
LangString RunningCopyStays ${LANG_POLISH} "Nie udało się zamknąć programu Wavenest. Zamknij go samodzielnie i spróbuj ponownie."
LangString RemoveSettings ${LANG_POLISH} "Usunąć również ustawienia programu Wavenest (zapisany hotspot i jego hasło)?"

LangString StartMenuShortcut ${LANG_VIETNAMESE} "Lối tắt trong menu Start"
LangString DesktopShortcut ${LANG_VIETNAMESE} "Lối tắt trên màn hình nền"
LangString CloseRunningCopy ${LANG_VIETNAMESE} "Wavenest đang chạy và cần được đóng trước. Đóng nó ngay và tiếp tục?"
LangString RunningCopyStays ${LANG_VIETNAMESE} "Không thể đóng Wavenest. Hãy tự đóng nó rồi thử lại."
LangString RemoveSettings ${LANG_VIETNAMESE} "Xóa cả các thiết lập của Wavenest (điểm phát sóng đã lưu và mật khẩu của nó)?"
