#pragma once

// To a screen reader the alert window is an alert, described by the message
// it shows: screen readers read an alert out when it opens. Whatever text
// the alert shows is what it says (the captions in its content, each once).
// Installs the alert's accessible interface; once is enough.
void installAlertAccessible();
