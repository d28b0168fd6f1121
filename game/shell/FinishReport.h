// FinishReport: the messages that tell a dialog dispatcher whom to tell, and what, when its dialog is done.
#pragma once

#include <string>

// "report finish to <receiver>" names the receiver; "set finish message <message>" the message it is sent.
inline const std::string REPORT_FINISH_TO = "report finish to ";
inline const std::string SET_FINISH_MESSAGE = "set finish message ";
