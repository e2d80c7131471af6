// The client of a browser: hands the engine its handlers. A getter returning
// NULL keeps the engine's default behaviour for that area.
#pragma once

#include "include/cef_base.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_dialog_handler.h"
#include "include/cef_display_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_drag_handler.h"
#include "include/cef_find_handler.h"
#include "include/cef_focus_handler.h"
#include "include/cef_geolocation_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/cef_keyboard_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_process_message.h"
#include "include/cef_render_handler.h"
#include "include/cef_request_handler.h"

class CefClient : public virtual CefBase {
 public:
  virtual CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() { return NULL; }
  virtual CefRefPtr<CefDialogHandler> GetDialogHandler() { return NULL; }
  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return NULL; }
  virtual CefRefPtr<CefDownloadHandler> GetDownloadHandler() { return NULL; }
  virtual CefRefPtr<CefDragHandler> GetDragHandler() { return NULL; }
  virtual CefRefPtr<CefFindHandler> GetFindHandler() { return NULL; }
  virtual CefRefPtr<CefFocusHandler> GetFocusHandler() { return NULL; }
  virtual CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() { return NULL; }
  virtual CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() { return NULL; }
  virtual CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() { return NULL; }
  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return NULL; }
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return NULL; }
  virtual CefRefPtr<CefRenderHandler> GetRenderHandler() { return NULL; }
  virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return NULL; }
  // Return true when the message was handled.
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                        CefRefPtr<CefProcessMessage> message) {
    return false;
  }
};
