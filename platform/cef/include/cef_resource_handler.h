// Serves a resource request from the client. Called on the IO thread.
#pragma once

#include "include/cef_base.h"
#include "include/cef_callback.h"
#include "include/cef_request.h"
#include "include/cef_response.h"

class CefResourceHandler : public virtual CefBase {
 public:
  virtual bool ProcessRequest(CefRefPtr<CefRequest> request, CefRefPtr<CefCallback> callback) = 0;
  virtual void GetResponseHeaders(CefRefPtr<CefResponse> response, int64& response_length,
                                  CefString& redirectUrl) = 0;
  virtual bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                            CefRefPtr<CefCallback> callback) = 0;
  virtual bool CanGetCookie(const CefCookie& cookie) { return true; }
  virtual bool CanSetCookie(const CefCookie& cookie) { return true; }
  virtual void Cancel() = 0;
};
