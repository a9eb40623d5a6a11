/*
 * Compiles a vertex and a fragment shader and links them into a program that the caller owns. A
 * compile or link failure returns 0, puts the driver's log in error if given, and deletes the
 * objects made so far. A current GL context is needed.
 */
#include "present/sdl_gl/GlProgram.h"

// Must precede the GL headers, or glext.h does not declare the functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace romp {

namespace {

unsigned Compile(unsigned type, const std::string& src, std::string* error) {
  unsigned s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned GlProgram::Link(const char* vs, const char* fs, const std::string& defines,
                         std::string* error) {
  // GLSL wants #version first, so the defines follow it.
  const std::string head = "#version 330 core\n" + defines;
  unsigned v = Compile(GL_VERTEX_SHADER, head + vs, error);
  unsigned f = v ? Compile(GL_FRAGMENT_SHADER, head + fs, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace romp
